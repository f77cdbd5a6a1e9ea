/*
 * Works out the local PulseAudio socket from the environment and identifies the process behind it.
 * The check connects to that path, asks the kernel for the peer's process id and looks up its name
 * under /proc. A step that fails gives false, the same answer as for another server.
 */
#include "host/sound_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace host::internal {

std::string PulseSocketPath() {
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) {
    std::string s = server;
    if (s.rfind("unix:", 0) == 0) return s.substr(5);
    return s.front() == '/' ? s : std::string();  // a remote server: none of ours
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? std::string(runtime) + "/pulse/native" : std::string();
}

bool PulseSocketServedByPipeWire() {
  const std::string path = PulseSocketPath();
  sockaddr_un address{};
  // Equal length is refused too: the copy below needs one byte more for the terminating zero.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ucred peer{};
  socklen_t size = sizeof peer;
  // A pid of 0 means a peer outside this process's PID namespace.
  const bool known = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0;
  close(fd);
  if (!known) return false;
  std::ifstream comm("/proc/" + std::to_string(peer.pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name.rfind("pipewire", 0) == 0;
}

}  // namespace host::internal
