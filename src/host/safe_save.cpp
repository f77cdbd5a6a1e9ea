// Reading and saving the edited file by its Linux name: a new copy renamed
// over the old one when that keeps everything the file has, else the file
// written in place with a copy of its old contents beside it.
#include "host/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "host/module_state.h"
#include "host/text_file.h"

namespace host {
namespace {

SaveStep gFailAt = SaveStep::kNone;  // a step made to fail, for tests
void SaveAsUsual() { gFailAt = SaveStep::kNone; }
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(SaveAsUsual);

constexpr std::size_t kNameLimit = NAME_MAX;  // bytes of one name on the file systems we meet
constexpr std::string_view kTempTag = ".quiled-";
constexpr std::string_view kSalvoTag = ".quiled-salvo";

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name cut to at most `limit` bytes, never inside a UTF-8 character.
std::string CutName(const std::string& name, std::size_t limit) {
  if (name.size() <= limit) return name;
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

FileStamp StampFrom(const struct stat& st) {
  FileStamp s;
  s.exists = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// The file a name leads to: its symbolic links followed one by one, so that
// a link to a file not made yet leads to where the file will be. A loop, or
// a chain too long to be one, fails with ELOOP.
bool FollowLinks(const std::string& path, std::string& target, int& error) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      error = errno;
      return false;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
    if (n <= 0) {
      error = n < 0 ? errno : ENOENT;
      return false;
    }
    const std::string next(buf, static_cast<std::size_t>(n));
    target = next[0] == '/' ? next : FolderOf(target) + next;
  }
  error = ELOOP;
  return false;
}

bool WriteAllAt(int fd, std::string_view bytes, bool seam) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (seam && gFailAt == SaveStep::kWrite) chunk = chunk > 1 ? chunk / 2 : 0;  // a short write
    if (chunk == 0) {
      errno = EIO;
      return false;
    }
    const ssize_t w = ::pwrite(fd, bytes.data() + done, chunk, static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
    if (seam && gFailAt == SaveStep::kWrite) {
      errno = ENOSPC;
      return false;
    }
  }
  return true;
}

std::string RandomSuffix() {
  static unsigned long counter = 0;
  unsigned long v = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter * 2654435761UL);
  std::string out;
  for (int i = 0; i < 6; ++i) {
    out += "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
    v /= 36;
  }
  return out;
}

// A new temporary file beside the target, locked for as long as it is open
// so that another save can tell it from one a killed save left.
int CreateTemporary(const std::string& folder, const std::string& base, std::string& name) {
  for (int tries = 0; tries < 100; ++tries) {
    name = folder + TemporaryPrefix(base) + RandomSuffix();
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

void SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

// Extended attributes (ACLs among them) of the old file onto the new copy.
// False when the ACL could not be given to it.
bool CopyAttributes(const std::string& from, int to) {
  const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
  if (size <= 0) return true;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
  if (got < 0) return false;
  names.resize(static_cast<std::size_t>(got));
  for (std::size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    const ssize_t n = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
    if (n < 0) continue;
    std::string value(static_cast<std::size_t>(n), '\0');
    const ssize_t v = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    const bool acl = name.rfind("system.posix_acl", 0) == 0;
    if (v < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(v), 0) != 0) {
      if (acl) return false;
    }
  }
  return true;
}

// The new copy takes everything the old file had; false when it cannot.
bool TakeOver(int fd, const std::string& old, const struct stat& st) {
  if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
    return false;
  struct stat mine {};
  if (::fstat(fd, &mine) != 0 || mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) return false;
  // After the owner: changing it clears the set-user and set-group bits.
  if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
  return CopyAttributes(old, fd);
}

// Temporary files of this document that no save holds open any more.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base, const std::string& keep) {
  const std::string prefix = TemporaryPrefix(base);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder + name;
    if (path == keep) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

SaveResult Failed(const std::string& reason) {
  SaveResult r;
  r.reason = reason;
  return r;
}

SaveResult ByRename(const std::string& target, const std::string& folder, const std::string& base,
                    std::string_view bytes, const struct stat* old, bool& inPlace) {
  std::string temp;
  if (gFailAt == SaveStep::kCreate) return Failed(Reason(EACCES));
  const int fd = CreateTemporary(folder, base, temp);
  if (fd < 0) return Failed(Reason(errno));
  bool ok = WriteAllAt(fd, bytes, true);
  int error = errno;
  if (ok && old && !TakeOver(fd, target, *old)) {
    // The rename would lose the owner, group or ACL: write in place.
    ::close(fd);
    ::unlink(temp.c_str());
    inPlace = true;
    return {};
  }
  if (ok && !old) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ok = ::fchmod(fd, 0666 & ~mask) == 0;
    error = errno;
  }
  if (ok && (gFailAt == SaveStep::kFlush || ::fsync(fd) != 0)) {
    ok = false;
    error = gFailAt == SaveStep::kFlush ? EIO : errno;
  }
  if (ok && (gFailAt == SaveStep::kRename || ::rename(temp.c_str(), target.c_str()) != 0)) {
    ok = false;
    error = gFailAt == SaveStep::kRename ? EACCES : errno;
  }
  ::close(fd);  // after the rename: the lock shows the file is no one's leftover
  if (!ok) {
    ::unlink(temp.c_str());
    return Failed(Reason(error));
  }
  SyncFolder(folder);
  SaveResult r;
  r.status = SaveStatus::kSaved;
  return r;
}

// The file written where it is. Its old contents are first copied beside it
// and flushed, so that a write cut short by a full disk is undone and one
// cut short by a crash leaves them on disk.
SaveResult InPlace(const std::string& target, const std::string& folder, const std::string& base,
                   std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Failed(Reason(errno));
  std::string old;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Failed(Reason(error));
    }
    if (n == 0) break;
    old.append(buf, static_cast<std::size_t>(n));
  }
  std::string copy;
  const int copyFd = ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0 ? CreateTemporary(folder, base, copy) : -1;
  if (copyFd >= 0 && (!WriteAllAt(copyFd, old, false) || ::fsync(copyFd) != 0)) {
    const int error = errno;
    ::close(copyFd);
    ::unlink(copy.c_str());
    ::close(fd);
    return Failed(Reason(error));
  }
  bool ok = WriteAllAt(fd, bytes, true) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            gFailAt != SaveStep::kFlush && ::fsync(fd) == 0;
  const int error = ok ? 0 : (errno ? errno : EIO);
  bool restored = ok;
  if (!ok) {
    restored = WriteAllAt(fd, old, false) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
               ::fsync(fd) == 0;
  }
  ::close(fd);
  if (copyFd >= 0) {
    if (restored) ::unlink(copy.c_str());
    ::close(copyFd);
  }
  if (!ok) {
    std::string reason = Reason(error);
    if (!restored)
      reason += copyFd >= 0 ? "; o conteúdo anterior está em " + copy : "; o arquivo pode ter ficado incompleto";
    SaveResult r = Failed(reason);
    r.restored = restored;
    if (restored) r.stamp = StampOf(target);
    return r;
  }
  SaveResult r;
  r.status = SaveStatus::kSaved;
  return r;
}

}  // namespace

void FailSaveAtForTests(SaveStep step) { gFailAt = step; }

std::string TemporaryPrefix(const std::string& base) {
  return "." + CutName(base, kNameLimit - 1 - kTempTag.size() - 6) + std::string(kTempTag);
}

FileStamp StampOf(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return {};
  return StampFrom(st);
}

LoadedFile LoadFile(const std::string& hostPath) {
  LoadedFile out;
  std::string target;
  int error = 0;
  if (!FollowLinks(hostPath, target, error)) {
    out.status = LoadStatus::kUnreadable;
    out.reason = Reason(error);
    return out;
  }
  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    out.status = errno == ENOENT ? LoadStatus::kMissing : LoadStatus::kUnreadable;
    if (out.status == LoadStatus::kUnreadable) out.reason = Reason(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.status = LoadStatus::kUnreadable;
    out.reason = S_ISDIR(st.st_mode) ? Reason(EISDIR) : "não é um arquivo comum";
    ::close(fd);
    return out;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.status = LoadStatus::kUnreadable;
      out.reason = Reason(errno);
      out.bytes.clear();
      ::close(fd);
      return out;
    }
    if (n == 0) break;
    out.bytes.append(buf, static_cast<std::size_t>(n));
  }
  out.status = LoadStatus::kLoaded;
  out.stamp = StampFrom(st);
  ::close(fd);
  return out;
}

SaveResult SaveFile(const std::string& hostPath, std::string_view bytes, const FileStamp* expected) {
  if (hostPath.empty()) return Failed(Reason(ENOENT));
  std::string target;
  int error = 0;
  if (!FollowLinks(hostPath, target, error)) return Failed(Reason(error));
  const std::string folder = FolderOf(target);
  const std::string base = BaseOf(target);

  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (!hadOld && errno != ENOENT) return Failed(Reason(errno));
  if (hadOld && !S_ISREG(old.st_mode)) return Failed(S_ISDIR(old.st_mode) ? Reason(EISDIR) : "não é um arquivo comum");
  if (expected && (hadOld ? StampFrom(old) : FileStamp()) != *expected) {
    SaveResult r;
    r.status = SaveStatus::kChangedOnDisk;
    r.reason = "o arquivo foi alterado por outro programa";
    return r;
  }
  // The folder lets anyone who may write in it rename over the file: the
  // file's own permission is what says whether this user may change it.
  if (hadOld && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Failed(Reason(errno));

  bool inPlace = hadOld && (old.st_nlink > 1 || ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0);
  SaveResult r;
  if (!inPlace) r = ByRename(target, folder, base, bytes, hadOld ? &old : nullptr, inPlace);
  if (inPlace) r = InPlace(target, folder, base, bytes);
  if (r.status != SaveStatus::kSaved) return r;
  RemoveStaleTemporaries(folder, base, {});
  r.stamp = StampOf(target);
  return r;
}

std::string EmergencyCopyName(const std::string& hostPath) {
  return FolderOf(hostPath) + CutName(BaseOf(hostPath), kNameLimit - kSalvoTag.size() - 4) + std::string(kSalvoTag);
}

std::vector<std::string> EmergencyCopiesOf(const std::string& hostPath) {
  std::vector<std::string> out;
  const std::string first = EmergencyCopyName(hostPath);
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? first : first + "-" + std::to_string(n);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      if (n > 1) break;
      continue;
    }
    out.push_back(name);
  }
  return out;
}

std::string WriteEmergencyCopy(const std::string& hostPath, std::string_view bytes, std::string* reason) {
  const std::string first = EmergencyCopyName(hostPath);
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? first : first + "-" + std::to_string(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (reason) *reason = Reason(errno);
      return {};
    }
    const bool ok = WriteAllAt(fd, bytes, false) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) {
      ::unlink(name.c_str());
      if (reason) *reason = Reason(error);
      return {};
    }
    SyncFolder(FolderOf(name));
    return name;
  }
  if (reason) *reason = Reason(EEXIST);
  return {};
}

}  // namespace host
