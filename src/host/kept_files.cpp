// Recordings and configuration files kept in memory after their first read,
// and read again only when the file on disk has changed.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/files.h"
#include "host/paths.h"

namespace host {
namespace {

// A recording is a few KB and the whole shipped set about 3.5 MB; a larger
// file (a long piece of music played by name) is streamed as before.
constexpr std::uint64_t kLargestKept = 4u << 20;
constexpr std::uint64_t kMostKept = 64u << 20;
constexpr std::int64_t kCheckRecordingNs = 1'000'000'000;
constexpr std::int64_t kCheckConfigurationNs = 50'000'000;
// A file changed shortly before its reading may change again without its
// size or times showing it: the kernel stamps files from a clock that moves
// in steps of a few milliseconds, and some file systems keep whole seconds
// only. Such a file is not trusted until it has been read again when older.
constexpr std::int64_t kUnsettledNs = 50'000'000;
constexpr std::int64_t kUnsettledWholeSecondsNs = 2'000'000'000;

struct Stamp {
  std::uint64_t size = 0, device = 0, inode = 0;
  std::int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

struct Kept {
  std::string hostPath;
  std::shared_ptr<const std::string> bytes;
  Stamp stamp;
  std::int64_t checkedNs = 0;  // steady clock
  bool settled = false;
};

struct KeptState {
  std::mutex mutex;
  std::unordered_map<std::string, Kept> files;  // by the literal host path
  std::uint64_t total = 0;
};

KeptState& Store() {
  static KeptState state;
  return state;
}

std::int64_t Nanoseconds(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);  // answered in user space, no system call
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Reads the file whole; its stamp from the open file, so that bytes and
// stamp belong together.
bool ReadKept(Kept& k) {
  // Only a regular file is opened (a FIFO would block, a device may act).
  struct stat first {};
  if (::stat(k.hostPath.c_str(), &first) != 0 || !S_ISREG(first.st_mode)) return false;
  const int fd = ::open(k.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uint64_t>(st.st_size) <= kLargestKept;
  auto bytes = std::make_shared<std::string>();
  if (ok) {
    bytes->resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes->size()) {
      const ssize_t r = ::read(fd, bytes->data() + done, bytes->size() - done);
      if (r <= 0) break;
      done += static_cast<std::size_t>(r);
    }
    ok = done == bytes->size();
  }
  ::close(fd);
  if (!ok) return false;
  k.bytes = std::move(bytes);
  k.stamp = StampOf(st);
  const bool wholeSeconds = st.st_mtim.tv_nsec == 0 || st.st_ctim.tv_nsec == 0;
  k.settled = Nanoseconds(CLOCK_REALTIME) - std::max(k.stamp.modifiedNs, k.stamp.changedNs) >
              (wholeSeconds ? kUnsettledWholeSecondsNs : kUnsettledNs);
  return true;
}

}  // namespace

std::shared_ptr<const std::string> KeptFile(std::string_view windowsPath, KeptKind kind) {
  const std::string literal = MapPathLiteral(windowsPath);
  if (literal.empty() || literal[0] != '/') return nullptr;  // relative to a folder that may change
  KeptState& s = Store();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::int64_t now = Nanoseconds(CLOCK_MONOTONIC);
  auto it = s.files.find(literal);
  if (it != s.files.end()) {
    Kept& k = it->second;
    const std::int64_t every = kind == KeptKind::kRecording ? kCheckRecordingNs : kCheckConfigurationNs;
    if (k.settled && now - k.checkedNs < every) return k.bytes;
    struct stat st {};
    if (::stat(k.hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      if (k.settled && StampOf(st) == k.stamp) {
        k.checkedNs = now;
        return k.bytes;
      }
      // Changed, or not yet settled: read again.
      s.total -= k.bytes->size();
      if (ReadKept(k)) {
        s.total += k.bytes->size();
        k.checkedNs = now;
        return k.bytes;
      }
    } else {
      s.total -= k.bytes->size();
    }
    s.files.erase(it);  // gone, or no longer readable: looked for afresh
  }
  Kept k;
  k.hostPath = MapPath(windowsPath);
  if (!ReadKept(k)) return nullptr;
  k.checkedNs = now;
  if (s.total + k.bytes->size() > kMostKept) {
    s.files.clear();
    s.total = 0;
  }
  s.total += k.bytes->size();
  return s.files.emplace(literal, std::move(k)).first->second.bytes;
}

void ForgetKeptFiles() {
  KeptState& s = Store();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.files.clear();
  s.total = 0;
}

}  // namespace host
