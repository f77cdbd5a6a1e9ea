// The data root, the Windows folder and the Windows-to-host path mapping.
#include "host/paths.h"
#include "host/cp1252_letters.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/files.h"
#include "host/module_state.h"

namespace host {
namespace {

// Guards every cached value below. It is not recursive, so no function may call another that locks
// it while holding it: DataRoot, for one, lets go before it asks ExecutableFolder.
std::mutex gCacheMutex;
std::string gDataRoot;
// Not cleared by ResetPathCache, since it depends on the running program and not on the
// environment.
std::string gExeFolder;
// The user's configuration folder found for this value of the variables it
// depends on (empty when it holds no ZELTRA.INI).
std::string gUserFolder, gUserFolderFor;
// A separate flag, because an empty gUserFolder is itself a valid cached answer: looked for, not
// found.
bool gUserFolderKnown = false;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Stops at one character so that the root "/" survives; "/a//" becomes "/a".
std::string StripTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool StatIs(const std::string& hostPath, mode_t type) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  return (st.st_mode & S_IFMT) == type;
}

// lstat, not stat: a symbolic link whose target is missing still counts as a name that exists, so
// it is kept and not searched for.
bool Exists(const std::string& hostPath) {
  struct stat st {};
  return ::lstat(hostPath.c_str(), &st) == 0;
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}

// The entry of `folder` whose name equals `name` without regard to case.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string found;
  // When several names differ only in case, the first one readdir returns wins, and that order is
  // up to the file system.
  while (const dirent* e = ::readdir(dir)) {
    if (SameNoCase(e->d_name, name)) { found = e->d_name; break; }
  }
  ::closedir(dir);
  return found;
}

// Resolves each component without regard to case when the exact name is
// missing; components that match nothing are kept as written.
std::string ResolveNoCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string out;
  std::size_t pos = 0;
  if (path[0] == '/') { out = "/"; pos = 1; }
  bool lost = false;
  // With only /data/foo/BAR.TXT on disk, "/data/Foo/bar.txt" goes "/data", then "/data/foo", then
  // "/data/foo/BAR.TXT". Each step searches the folder already corrected by the steps before it.
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    std::string candidate = out.empty() || out.back() == '/' ? out + part : out + "/" + part;
    // Once a part matches nothing, nothing below it can exist either, so the remaining parts are
    // appended without reading folders.
    if (!lost && !Exists(candidate) && part != "." && part != "..") {
      const std::string folder = out.empty() ? "." : out;
      const std::string match = FindNoCase(folder, part);
      if (!match.empty())
        candidate = out.empty() || out.back() == '/' ? out + match : out + "/" + match;
      else
        lost = true;
    }
    out = candidate;
    if (next == path.size()) break;
  }
  // Empty parts were skipped above, which drops a trailing slash; it is put back here.
  if (!path.empty() && path.back() == '/' && !out.empty() && out.back() != '/') out += '/';
  return out;
}

}  // namespace

void ResetPathCache() {
  {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    gDataRoot.clear();
    gUserFolderKnown = false;
  }
  // Called after the block has released gCacheMutex, so the lock is not held while another module
  // runs.
  ForgetKeptFiles();
}

namespace {
// Found again from the environment as it is then, as a fresh process would.
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ResetPathCache);
}  // namespace

std::string ExecutableFolder() {
  std::lock_guard<std::mutex> lock(gCacheMutex);
  if (gExeFolder.empty()) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminating zero, so the length comes from n. On failure the "." has no
    // slash and the folder becomes "."; for "/prog" the slash is at 0 and the folder is "/".
    std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string(".");
    const std::size_t slash = exe.rfind('/');
    gExeFolder = slash == std::string::npos ? "." : (slash == 0 ? "/" : exe.substr(0, slash));
  }
  return gExeFolder;
}

// Read anew on each call, and empty on failure, where ExecutableFolder would answer ".".
std::string ExecutablePath() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// The variable is read on every call and never cached, so setting it takes effect at once, even
// over a root already found.
std::string DataRoot() {
  std::string root = Env("ZELTRA_ROOT");
  if (!root.empty()) return StripTrailingSlash(root);
  {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    if (!gDataRoot.empty()) return gDataRoot;
  }
  std::string guess = ExecutableFolder() + "/../share/zeltra";
  char real[PATH_MAX];
  // realpath fails when the folder does not exist; the unresolved guess, ".." included, is then
  // kept and cached. Two threads may both get this far, which only repeats the work.
  if (::realpath(guess.c_str(), real)) guess = real;
  std::lock_guard<std::mutex> lock(gCacheMutex);
  gDataRoot = guess;
  return gDataRoot;
}

namespace {

// $XDG_CONFIG_HOME/zeltra when it holds ZELTRA.INI, else empty. Looked for
// once: every read of the configuration asks for the folder, and the search
// for a user's own ZELTRA.INI reads folders when it is missing. A ZELTRA.INI
// the user puts into ~/.config/zeltra is taken at the next start.
std::string UserConfigFolder() {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = Env("HOME");
    if (!home.empty()) config = home + "/.config";
  }
  if (config.empty()) return {};
  {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    // The cached answer holds only for the same configuration folder; a changed XDG_CONFIG_HOME or
    // HOME leads to a new search.
    if (gUserFolderKnown && gUserFolderFor == config) return gUserFolder;
  }
  const std::string mine = config + "/zeltra";
  // The folder search runs without the lock. ResolveNoCase lets "zeltra.ini" count too, but it
  // must be a regular file or a link to one.
  std::string found = StatIs(ResolveNoCase(mine + "/ZELTRA.INI"), S_IFREG) ? mine : std::string();
  std::lock_guard<std::mutex> lock(gCacheMutex);
  gUserFolder = found;
  gUserFolderFor = config;
  gUserFolderKnown = true;
  return found;
}

}  // namespace

std::string WindowsFolder() {
  std::string dir = Env("ZELTRA_WINDIR");
  if (!dir.empty()) return StripTrailingSlash(dir);
  const std::string mine = UserConfigFolder();
  return mine.empty() ? ShippedWindowsFolder() : mine;
}

std::string ShippedWindowsFolder() { return DataRoot() + "/windows"; }

// Follows the order of WindowsFolder: a set ZELTRA_WINDIR wins even when the user's folder holds a
// ZELTRA.INI.
bool WindowsFolderIsTheUsers() { return Env("ZELTRA_WINDIR").empty() && !UserConfigFolder().empty(); }

std::size_t LastSeparator(std::string_view path) {
  const std::size_t a = path.rfind('\\');
  const std::size_t b = path.rfind('/');
  // npos is the largest value, so simply taking the larger index would pick a missing separator;
  // with neither present the result is npos.
  if (a == std::string_view::npos) return b;
  if (b == std::string_view::npos) return a;
  return a > b ? a : b;
}

// With the data root "/r", "C:\A\b.txt" gives "/r/A/b.txt" and "\A" gives "/r/A", while "A\b.txt"
// has no prefix and stays relative as "A/b.txt".
std::string MapPathLiteral(std::string_view windowsPath) {
  std::string p(windowsPath);
  if (!p.empty() && p[0] == '/') {
    for (char& c : p)
      if (c == '\\') c = '/';
    return p;
  }
  std::string prefix;
  std::size_t start = 0;
  if (p.size() >= 2 && p[1] == ':' && IsAsciiLetter(p[0])) {
    const char drive = AsciiUpper(p[0]);
    if (drive == 'C') {
      prefix = DataRoot();
    } else {
      const std::string var = std::string("ZELTRA_DRIVE_") + drive;
      prefix = StripTrailingSlash(Env(var.c_str()));
      // An unset drive gets a made-up absolute folder; with an empty prefix, "D:\x" would turn
      // into "/x" on the host's own root.
      if (prefix.empty()) prefix = "/nonexistent-drive-" + std::string(1, AsciiLower(drive));
    }
    start = 2;
    // "C:x.txt" has no separator after the colon, so one is added: it is taken from the drive's
    // root, not from a current folder of that drive.
    if (start < p.size() && p[start] != '\\' && p[start] != '/') prefix += "/";
  } else if (!p.empty() && p[0] == '\\' && (p.size() < 2 || p[1] != '\\')) {
    prefix = DataRoot();
  }
  std::string rest = p.substr(start);
  for (char& c : rest)
    if (c == '\\') c = '/';
  // Avoids a double slash when the prefix is the root itself: "/" and "/x" join to "/x".
  if (!prefix.empty() && prefix.back() == '/' && !rest.empty() && rest[0] == '/') rest.erase(0, 1);
  return prefix + rest;
}

std::string MatchNoCase(const std::string& hostPath) { return ResolveNoCase(hostPath); }

std::string MapPath(std::string_view windowsPath) {
  return ResolveNoCase(MapPathLiteral(windowsPath));
}

namespace {

// A name that exists as written is its own mapping: one stat answers.
bool MappedIs(std::string_view windowsPath, mode_t type) {
  if (windowsPath.empty()) return false;
  const std::string literal = MapPathLiteral(windowsPath);
  struct stat st {};
  // The exact name settles the answer even when its type is wrong; a differently cased name of the
  // right type is not looked for.
  if (!literal.empty() && ::stat(literal.c_str(), &st) == 0) return (st.st_mode & S_IFMT) == type;
  return StatIs(ResolveNoCase(literal), type);
}

}  // namespace

bool FileExists(std::string_view windowsPath) { return MappedIs(windowsPath, S_IFREG); }

bool FolderExists(std::string_view windowsPath) { return MappedIs(windowsPath, S_IFDIR); }

std::string CurrentFolder() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return ".";
  return StripTrailingSlash(buf);
}

bool SetCurrentFolder(std::string_view windowsPath) {
  // Changes the folder of the whole process, so every relative path mapped afterwards, on any
  // thread, is looked up from there.
  return ::chdir(MapPath(windowsPath).c_str()) == 0;
}

}  // namespace host
