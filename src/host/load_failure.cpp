// Load failures: the file's host name and the system's reason, in words.
#include "host/load_failure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/cp1252.h"
#include "host/paths.h"

namespace host {
namespace {

using namespace literals;

// The name the user can find on this system; the Windows form when it maps
// to nothing (an unknown drive).
std::string HostName(std::string_view windowsPath) {
  const std::string mapped = MapPath(windowsPath);
  return Utf8ToCp1252(mapped.empty() ? std::string(windowsPath) : mapped);
}

// ENOTDIR joins ENOENT because a path such as "a.txt/b", whose parent is a plain file, names
// nothing that exists.
std::string_view ReasonOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "não existe"_w;
    case EACCES:
    case EPERM: return "sem permissão de leitura"_w;
    case ELOOP: return "laço de ligações simbólicas"_w;
    default: return "não pode ser lido"_w;
  }
}

}  // namespace

// The caller's error code is not passed in: the path is examined again, so the reason describes
// the file as it is now. The tests run from existence through type to permission, and the first
// that fits wins.
LoadFailure UnreadableFile(std::string_view windowsPath) {
  LoadFailure f{HostName(windowsPath), 0, {}};
  const std::string path = MapPath(windowsPath);
  struct stat st {};
  // With an empty mapping stat is not called and errno would be left from something else, so
  // ENOENT takes its place.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) f.why = std::string(ReasonOf(path.empty() ? ENOENT : errno));
  else if (S_ISDIR(st.st_mode)) f.why = "é uma pasta"_w;
  else if (!S_ISREG(st.st_mode)) f.why = "não é um arquivo comum"_w;
  else if (::access(path.c_str(), R_OK) != 0) f.why = std::string(ReasonOf(errno));
  else f.why = "não pode ser lido"_w;
  return f;
}

// The last reason is reached by elimination, without a permission test: the caller must already
// have failed to enter the folder.
LoadFailure MissingFolder(std::string_view windowsPath) {
  LoadFailure f{HostName(windowsPath), 0, {}};
  const std::string path = MapPath(windowsPath);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) f.why = std::string(ReasonOf(path.empty() ? ENOENT : errno));
  else if (!S_ISDIR(st.st_mode)) f.why = "não é uma pasta"_w;
  else f.why = "sem permissão de entrar"_w;
  return f;
}

LoadFailure FailureAtLine(std::string_view windowsPath, int line, std::string_view why) {
  return LoadFailure{HostName(windowsPath), line, std::string(why)};
}

std::string WhereOf(const LoadFailure& failure) {
  // Negative numbers count as the whole file, like 0.
  if (failure.line <= 0) return failure.file;
  return failure.file + ", linha " + std::to_string(failure.line);
}

std::string Describe(const LoadFailure& failure) {
  // Without a reason the colon is left out too.
  if (failure.why.empty()) return WhereOf(failure);
  return WhereOf(failure) + ": " + failure.why;
}

}  // namespace host
