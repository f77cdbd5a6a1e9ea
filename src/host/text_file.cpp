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
#include "host/safe_save.h"

namespace host {
namespace {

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

}  // namespace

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
  return SaveFile(TextFileHostPath(systemName), bytes, nullptr).status == SaveStatus::kSaved;
}

}  // namespace host
