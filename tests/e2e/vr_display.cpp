// The display end of BRLTTY's virtual Braille driver ("vr"), for the
// Braille test: it listens on a Unix socket for the driver, says how many
// cells it has, writes every line the driver sends to a log, and passes
// the lines read on standard input (the display's keys) to the driver.
//   vr_display SOCKET CELLS LOG
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vr_display SOCKET CELLS LOG\n");
    return 2;
  }
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(argv[1]) >= sizeof address.sun_path) return 2;
  std::strcpy(address.sun_path, argv[1]);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0) {
    std::perror("vr_display");
    return 1;
  }
  std::FILE* log = std::fopen(argv[3], "a");
  if (!log) return 1;
  const std::string cells = std::string("cells ") + argv[2] + "\n";
  // A driver that goes (BRLTTY stopped) may come back: wait for it again.
  for (;;) {
    const int driver = accept(listener, nullptr, nullptr);
    if (driver < 0) return 1;
    if (write(driver, cells.data(), cells.size()) < 0) return 1;
    pollfd fds[2] = {{driver, POLLIN, 0}, {0, POLLIN, 0}};
    char buffer[4096];
    for (bool connected = true; connected;) {
      if (poll(fds, 2, -1) < 0) return 1;
      if (fds[0].revents) {
        const ssize_t n = read(driver, buffer, sizeof buffer);
        if (n <= 0) connected = false;
        else std::fwrite(buffer, 1, static_cast<std::size_t>(n), log);
        std::fflush(log);
      }
      if (fds[1].revents) {
        const ssize_t n = read(0, buffer, sizeof buffer);
        if (n <= 0) return 0;  // no more keys: the test is over
        if (write(driver, buffer, static_cast<std::size_t>(n)) < 0) connected = false;
      }
    }
    close(driver);
  }
}
