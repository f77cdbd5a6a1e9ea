// ShellOpen over posix_spawn: the program gets an argument vector, never a
// command line, and a thread of its own reaps it when it ends.
#include "host/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "host/cp1252.h"
#include "host/paths.h"

// Turns a program, document or web address into one detached child process. ShellOpen and
// OpenDocument settle a working folder with HostFolder, then look for a host path with Resolve;
// ShellOpen runs what is executable and hands other files to SpawnOpener, while OpenDocument and
// OpenAddress go straight to the opener. Every route ends in Spawn, so argument building, signal
// setup and reaping live in one place. The opener's name is the one piece of shared state here,
// guarded by its mutex.
extern char** environ;

namespace host {
namespace {

std::mutex gOpenerMutex;
std::string gOpener;

// Returns a copy, so the lock is released before the spawn begins.
std::string Opener() {
  std::lock_guard<std::mutex> lock(gOpenerMutex);
  return gOpener.empty() ? std::string("xdg-open") : gOpener;
}

enum class Kind { kMissing, kProgram, kDocument };

Kind KindOf(const std::string& hostPath) {
  struct stat st {};
  // stat follows symbolic links, so a link whose target is gone counts as missing.
  if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0) return Kind::kMissing;
  // The regular-file test comes first because access grants X_OK on a folder that may be entered,
  // which would make it a program.
  if (S_ISREG(st.st_mode) && ::access(hostPath.c_str(), X_OK) == 0) return Kind::kProgram;
  return Kind::kDocument;
}

bool IsFolder(const std::string& hostPath) {
  struct stat st {};
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasSeparator(std::string_view name) {
  return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
         (name.size() >= 2 && name[1] == ':');
}

// The host path of a name, tried as its bytes and then as UTF-8 (the
// system's names are Windows-1252, the host's mostly UTF-8).
std::string Resolve(std::string_view name, const std::string& hostFolder) {
  // For "café.txt" the é is tried as the byte E9, then as C3 A9; a plain ASCII name gives the same
  // form twice.
  for (const std::string& form : {std::string(name), Cp1252ToUtf8(name)}) {
    std::string mapped = MapPath(form);
    if (!mapped.empty() && mapped[0] != '/') mapped = hostFolder + "/" + mapped;
    if (KindOf(mapped) != Kind::kMissing) return mapped;
  }
  return {};
}

// A bare name on $PATH, as posix_spawnp would find it.
bool OnSearchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    // An empty entry stands for the current folder: "/bin::/opt" gives "/bin", ".", "/opt".
    // Without a colon, substr takes all that is left.
    const std::string_view dir = rest.substr(0, colon);
    std::string candidate;
    candidate.reserve(dir.size() + name.size() + 2);
    candidate.append(dir.empty() ? std::string_view(".") : dir).append("/").append(name);
    if (KindOf(candidate) == Kind::kProgram) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

bool Spawn(const std::string& file, bool search, const std::vector<std::string>& args,
           const std::string& hostFolder) {
  std::vector<char*> argv;
  // argv borrows the strings' storage, so args must stay unchanged until the spawn returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The program belongs to the user's desktop, not to the editor: no
  // terminal input, a session of its own, signals as a new program has them.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!hostFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, hostFolder.c_str());
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The signal mask and ignored signals pass through exec, so without these two settings the child
  // would start with the ones blocked or ignored here.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                      POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // Both calls return the error number itself, and pid is meaningful only when that is 0.
  const int rc = search ? posix_spawnp(&pid, file.c_str(), &actions, &attr, argv.data(), environ)
                        : posix_spawn(&pid, file.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  // Without this wait the ended child would remain a zombie while this process runs. pid is
  // captured by value because the thread outlives the call.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// A folder that is missing, or is really a file, falls back to the current one instead of failing
// the open.
std::string HostFolder(std::string_view folder) {
  std::string hostFolder = folder.empty() ? CurrentFolder() : MapPath(folder);
  return IsFolder(hostFolder) ? hostFolder : CurrentFolder();
}

// Its path is absolute, so the opener never takes it for an option.
bool SpawnOpener(const std::string& hostPath, const std::string& hostFolder) {
  const std::string opener = Opener();
  return Spawn(opener, opener.find('/') == std::string::npos, {opener, hostPath}, hostFolder);
}

}  // namespace

void SetDocumentOpener(std::string hostPath) {
  std::lock_guard<std::mutex> lock(gOpenerMutex);
  gOpener = std::move(hostPath);
}

bool ShellOpen(std::string_view program, std::string_view parameters, std::string_view folder) {
  if (program.empty()) return false;
  const std::string hostFolder = HostFolder(folder);
  std::string file = Resolve(program, hostFolder);
  bool search = false;
  if (file.empty()) {
    // A name with a path or drive in it was meant for one place, so it is not searched for on
    // $PATH.
    if (HasSeparator(program)) return false;
    file = Cp1252ToUtf8(program);
    if (!OnSearchPath(file)) return false;
    search = true;
  }

  std::vector<std::string> args;
  // search is tested first: file is then a bare name, and KindOf would look for it in the current
  // folder.
  if (search || KindOf(file) == Kind::kProgram) {
    args.push_back(file);
    if (!parameters.empty()) args.push_back(Cp1252ToUtf8(parameters));
    return Spawn(file, search, args, hostFolder);
  }
  return SpawnOpener(file, hostFolder);
}

bool OpenAddress(std::string_view address, std::string_view folder) {
  // substr clamps its length, so a short address just compares unequal. The comparison is
  // case-sensitive.
  const bool web = address.substr(0, 7) == "http://" || address.substr(0, 8) == "https://";
  if (!web) return false;
  const std::string opener = Opener();
  return Spawn(opener, opener.find('/') == std::string::npos, {opener, Cp1252ToUtf8(address)},
               HostFolder(folder));
}

bool OpenDocument(std::string_view document, std::string_view folder) {
  if (document.empty()) return false;
  const std::string hostFolder = HostFolder(folder);
  const std::string file = Resolve(document, hostFolder);
  return !file.empty() && SpawnOpener(file, hostFolder);
}

}  // namespace host
