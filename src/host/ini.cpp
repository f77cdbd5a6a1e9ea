// GetPrivateProfileStringA over INI files on the host.
#include "host/ini.h"

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "host/cp1252_letters.h"
#include "host/files.h"
#include "host/cp1252_letters.h"
#include "host/paths.h"

namespace host {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Cut(std::string_view s, std::size_t size) {
  if (size == 0) return {};
  return std::string(s.substr(0, size - 1));
}

// The file's entries, parsed once: by section and key, both folded to
// capitals (the comparison that matches them), the first of each kept.
struct ParsedProfile {
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
};

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

ParsedProfile Parse(std::string_view text) {
  ParsedProfile out;
  std::unordered_map<std::string, std::string>* current = nullptr;  // none before the first section
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      std::string_view name = close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
      current = &out.sections[Folded(Trim(name))];
      continue;
    }
    if (!current) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    current->emplace(Folded(Trim(line.substr(0, eq))), std::string(value));
  }
  return out;
}

// The value of the first matching key, or nothing when the section or the
// key is missing.
std::optional<std::string> FindValue(const ParsedProfile& profile, std::string_view section,
                                     std::string_view key) {
  const auto s = profile.sections.find(Folded(section));
  if (s == profile.sections.end()) return std::nullopt;
  const auto k = s->second.find(Folded(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

// The parse of each configuration file, kept with the bytes it was made
// from: a file read again (it changed) is parsed again.
struct KeptProfile {
  std::shared_ptr<const std::string> bytes;
  ParsedProfile parsed;
};

std::mutex gProfilesMutex;
std::unordered_map<std::string, KeptProfile> gProfiles;

// The key in the file at `path`. Read each time, as the system expects, but
// parsed only when the file changed: the check asks the system for its size
// and times alone.
std::optional<std::string> FindInFile(const std::string& path, std::string_view section, std::string_view key) {
  if (auto bytes = KeptFile(path, KeptKind::kConfiguration)) {
    std::lock_guard<std::mutex> lock(gProfilesMutex);
    KeptProfile& kept = gProfiles[path];
    if (kept.bytes != bytes) {
      kept.parsed = Parse(*bytes);
      kept.bytes = std::move(bytes);
    }
    return FindValue(kept.parsed, section, key);
  }
  // Not kept (a relative name, a file too large): read and parsed here.
  if (const auto text = ReadWholeFile(path)) return FindValue(Parse(*text), section, key);
  return std::nullopt;
}

}  // namespace

std::string ProfileStringFromText(std::string_view text, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t size) {
  const auto value = FindValue(Parse(text), section, key);
  return Cut(value ? std::string_view(*value) : fallback, size);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t size,
                                    std::string_view file) {
  const bool bare = LastSeparator(file) == std::string_view::npos && (file.size() < 2 || file[1] != ':');
  const std::string path = bare ? WindowsFolder() + "/" + std::string(file) : std::string(file);
  if (const auto value = FindInFile(path, section, key)) return Cut(*value, size);
  // A key the user's own file lacks (an empty file, one written for an
  // older version) is the shipped file's.
  if (bare && WindowsFolderIsTheUsers())
    if (const auto value = FindInFile(ShippedWindowsFolder() + "/" + std::string(file), section, key))
      return Cut(*value, size);
  return Cut(fallback, size);
}

}  // namespace host
