// Document names: the home folder, the case-insensitive fallback, and the
// two conversions between Linux names and the system's Windows-1252.
#include "host/document_names.h"

#include <sys/stat.h>

#include <cstdlib>

#include "host/cp1252.h"
#include "host/paths.h"

namespace host {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string DocumentPath(std::string_view linuxName) {
  std::string path(linuxName);
  if (path.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    if (home && *home) path = std::string(home) + path.substr(1);
  }
  if (path.empty() || Exists(path)) return path;
  return MatchNoCase(path);
}

std::string LinuxNameOf(std::string_view systemName) {
  const std::string utf8 = Cp1252ToUtf8(systemName);
  if (utf8 == systemName || Exists(DocumentPath(utf8))) return utf8;
  const std::string raw(systemName);
  return Exists(DocumentPath(raw)) ? raw : utf8;
}

std::string DisplayNameOf(std::string_view linuxName) {
  return IsValidUtf8(linuxName) ? Utf8ToCp1252(linuxName) : std::string(linuxName);
}

}  // namespace host
