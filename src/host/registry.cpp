// The registry stand-in: the MBROLA database keys answer the host's voice
// folders.
#include "host/registry.h"
#include "host/cp1252_letters.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace host {
namespace {

constexpr std::string_view kDatabases = "software\\tcts\\mbrola\\databases\\";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A voice name is one plain path component: nothing that climbs out of the
// voice folders or names a hidden file.
bool PlainName(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

std::string FindMbrolaVoice(std::string_view name) {
  if (!PlainName(name)) return {};
  std::vector<std::string> candidates;
  for (const std::string& n : {std::string(name), Lower(name)}) {
    if (const char* dir = std::getenv("MBROLA_DATABASE_DIR"); dir && *dir) {
      candidates.push_back(std::string(dir) + "/" + n + "/" + n);
      candidates.push_back(std::string(dir) + "/" + n);
    }
    candidates.push_back("/usr/share/mbrola/" + n + "/" + n);
    candidates.push_back("/usr/local/share/mbrola/" + n + "/" + n);
  }
  for (const std::string& c : candidates)
    if (IsFile(c)) return c;
  return {};
}

bool RegistryOpenKey(RegistryRoot root, std::string_view key, RegistryKey& out) {
  out = {};
  if (root != RegistryRoot::kLocalMachine) return false;
  std::string k = Lower(key);
  while (k.ends_with('\\')) k.pop_back();
  if (!k.starts_with(kDatabases)) return false;
  const std::string_view name = std::string_view(key).substr(kDatabases.size(),
                                                             k.size() - kDatabases.size());
  std::string path = FindMbrolaVoice(name);
  if (path.empty()) return false;
  out.open = true;
  out.voicePath = std::move(path);
  return true;
}

bool RegistryQueryValue(const RegistryKey& key, std::string_view name, std::uint32_t& type,
                        std::string& bytes) {
  if (!key.open || !name.empty()) return false;
  type = kRegSz;
  bytes = key.voicePath;  // a host path: passes the path mapping unchanged
  bytes.push_back('\0');
  return true;
}

void RegistryCloseKey(RegistryKey& key) { key = {}; }

}  // namespace host
