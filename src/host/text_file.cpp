// Reading the edited file and the save beside it, flushed, then renamed.
#include "host/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "host/cp1252.h"
#include "host/files.h"
#include "host/paths.h"

namespace host {
namespace {

SaveStep gFailAt = SaveStep::kNone;

bool Exists(const std::string& hostPath) {
  struct stat st {};
  return ::lstat(hostPath.c_str(), &st) == 0;
}

// The file a save must replace: symbolic links followed to their target.
std::string SaveTarget(const std::string& hostPath) {
  char real[PATH_MAX];
  if (::realpath(hostPath.c_str(), real)) return real;
  // A link to a file that does not exist yet: write where it points.
  char link[PATH_MAX];
  const ssize_t n = ::readlink(hostPath.c_str(), link, sizeof link - 1);
  if (n <= 0) return hostPath;
  std::string target(link, static_cast<std::size_t>(n));
  if (target[0] == '/') return target;
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? target : hostPath.substr(0, slash + 1) + target;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (gFailAt == SaveStep::kWrite) chunk = chunk > 1 ? chunk / 2 : 0;  // a short write
    if (chunk == 0) return false;
    const ssize_t w = ::write(fd, bytes.data() + done, chunk);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
    if (gFailAt == SaveStep::kWrite) return false;
  }
  return true;
}

}  // namespace

void FailSaveAtForTests(SaveStep step) { gFailAt = step; }

std::string TextFileHostPath(std::string_view systemName) {
  const std::string utf8 = MapPath(Cp1252ToUtf8(systemName));
  if (Exists(utf8)) return utf8;
  const std::string raw = MapPath(systemName);
  return Exists(raw) ? raw : utf8;
}

std::optional<std::string> ReadTextFile(std::string_view systemName) {
  const std::string path = TextFileHostPath(systemName);
  if (path.empty()) return std::nullopt;
  return ReadWholeFile(path);
}

bool SameTextFile(std::string_view a, std::string_view b) {
  return SaveTarget(TextFileHostPath(a)) == SaveTarget(TextFileHostPath(b));
}

bool SaveTextFile(std::string_view systemName, std::string_view bytes) {
  const std::string name = TextFileHostPath(systemName);
  if (name.empty()) return false;
  const std::string target = SaveTarget(name);
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return false;

  std::string temp = folder + "." + base + ".XXXXXX";
  int fd = gFailAt == SaveStep::kCreate ? -1 : ::mkstemp(temp.data());
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);

  bool ok = WriteAll(fd, bytes);
  if (ok) {
    // The new file takes the old one's permissions (and owner, when the
    // system lets us); a new file gets the usual ones under the umask.
    if (hadOld) {
      ok = ::fchmod(fd, old.st_mode & 07777) == 0;
      if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)!::fchown(fd, old.st_uid, old.st_gid);
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ok = ::fchmod(fd, 0666 & ~mask) == 0;
    }
  }
  if (ok) ok = gFailAt != SaveStep::kFlush && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = gFailAt != SaveStep::kRename && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace host
