// The mbrola program behind the library stand-in.
#include "mbrola_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

// Runs the mbrola program as a child process, with a socket for its input and two pipes for
// samples and messages. Start opens the channels and spawns; Send feeds lines while draining the
// output; CloseInput marks the end of the text; Collect reads until both pipes have closed and
// then reaps; TakeSamples hands out what has gathered. Kill returns the object to its initial
// state, and Start calls it first, so one object can serve run after run.
extern char** environ;

namespace mbrola_library {
namespace {

constexpr std::size_t kMaxMessages = 4096;
constexpr int kPipeBytes = 1 << 20;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void NonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  // Programs spawned later must not inherit these ends: a stray copy of the input end would keep
  // mbrola from seeing its input close.
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// A database path that begins with "-" would be read as an option.
std::string SafePath(const std::string& path) {
  return path.starts_with('-') ? "./" + path : path;
}

}  // namespace

bool MbrolaProcess::Start(const RunOptions& options) {
  Kill();
  // The input is a socket so that writing to a program that has died
  // answers EPIPE instead of raising SIGPIPE in the caller's process.
  int input[2], output[2], errors[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, input) != 0) return false;
  if (pipe(output) != 0) {
    close(input[0]); close(input[1]);
    return false;
  }
  if (pipe(errors) != 0) {
    close(input[0]); close(input[1]); close(output[0]); close(output[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[1], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
  for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]})
    posix_spawn_file_actions_addclose(&actions, fd);

  std::vector<std::string> args = {"mbrola"};
  if (options.carryOn) args.emplace_back("-e");
  if (options.volume != 1.0f) {
    args.emplace_back("-v");
    args.push_back(std::to_string(options.volume));
  }
  args.push_back(SafePath(options.database));
  args.emplace_back("-");
  args.emplace_back("-.raw");
  std::vector<char*> argv;
  // Pointers are taken only once args is complete, since a growing vector would move its strings.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "mbrola", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the child's ends, reading the pipes would never report the end of
  // output.
  close(input[1]);
  close(output[1]);
  close(errors[1]);
  in_ = input[0];
  out_fd_ = output[0];
  err_fd_ = errors[0];
  NonBlocking(in_);
  NonBlocking(out_fd_);
  // Room for several seconds of speech, so that mbrola runs ahead of the
  // reader instead of waiting for it at every 64 KB. (May be refused.)
  fcntl(out_fd_, F_SETPIPE_SZ, kPipeBytes);
  NonBlocking(err_fd_);
  if (rc != 0) {
    CloseFd(in_);
    CloseFd(out_fd_);
    CloseFd(err_fd_);
    // The reason goes where the program's own messages would, so Messages() serves for both kinds
    // of failure.
    err_ = std::string("mbrola: ") + std::strerror(rc);
    finished_ = true;
    return false;
  }
  pid_ = pid;
  return true;
}

// Drains the descriptor until it would block (true) or has ended (false). An ended one is closed
// and becomes -1, which poll ignores, so callers can go on passing it.
bool MbrolaProcess::ReadFrom(int& fd, std::string* into) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (into == &err_) {
        // The limit is tested before appending, so one read may overshoot it. Beyond it messages
        // are still read but dropped, or a full pipe would stall the program.
        if (err_.size() < kMaxMessages) err_.append(buffer, static_cast<std::size_t>(n));
      } else {
        into->append(buffer, static_cast<std::size_t>(n));
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    CloseFd(fd);  // end of output, or an error that ends it
    return false;
  }
}

bool MbrolaProcess::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (in_ < 0) return false;
    pollfd fds[3] = {{in_, POLLOUT, 0}, {out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents) ReadFrom(out_fd_, &out_);
    if (fds[2].revents) ReadFrom(err_fd_, &err_);
    // Checked after both pipes are read, so the last words of a dead program are kept for
    // Messages().
    if (fds[0].revents & (POLLERR | POLLHUP)) return false;
    if (fds[0].revents & POLLOUT) {
      const ssize_t n = send(in_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n > 0) done += static_cast<std::size_t>(n);
      else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    }
  }
  return true;
}

void MbrolaProcess::CloseInput() { CloseFd(in_); }

void MbrolaProcess::Collect(bool wait) {
  while (out_fd_ >= 0 || err_fd_ >= 0) {
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    const int n = poll(fds, 2, wait ? -1 : 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Only output that arrives in this round ends a wait; samples already held do not.
    const std::size_t before = out_.size();
    if (fds[0].revents) ReadFrom(out_fd_, &out_);
    if (fds[1].revents) ReadFrom(err_fd_, &err_);
    // Waiting ends with the first whole sample, or when the output is over.
    if (wait && (out_.size() - outStart_) / 2 > 0 && out_.size() > before) break;
  }
  if (out_fd_ < 0 && err_fd_ < 0 && pid_ > 0) Reap();
}

std::size_t MbrolaProcess::TakeSamples(short* into, std::size_t wanted) {
  // An odd byte stays behind: 5 bytes give 2 samples, and the fifth waits for its other half.
  const std::size_t n = std::min(wanted, SamplesReady());
  std::memcpy(into, out_.data() + outStart_, n * 2);
  outStart_ += n * 2;
  // Erasing moves the remaining bytes, so it waits until the used part is large and more than
  // half: at 70000 of 100000, only 30000 move.
  if (outStart_ > 65536 && outStart_ * 2 > out_.size()) {
    out_.erase(0, outStart_);
    outStart_ = 0;
  }
  return n;
}

void MbrolaProcess::Reap() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  endedWell_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
  finished_ = true;
}

void MbrolaProcess::Kill() {
  // The test matters: kill with -1 would signal every process this user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  CloseFd(in_);
  CloseFd(out_fd_);
  CloseFd(err_fd_);
  out_.clear();
  outStart_ = 0;
  // Messages are lost here, so a caller must copy them before Kill.
  err_.clear();
  finished_ = false;
  endedWell_ = false;
}

}  // namespace mbrola_library
