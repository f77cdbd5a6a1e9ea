// GetPrivateProfileStringA over INI files on the host.
#include "host/ini.h"

#include <optional>

#include "host/files.h"
#include "host/paths.h"

namespace host {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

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

// The value of the first matching key, or nothing when the section or the
// key is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  bool inSection = false;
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
      inSection = EqualNoCase(Trim(name), section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    if (!EqualNoCase(Trim(line.substr(0, eq)), key)) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::string ProfileStringFromText(std::string_view text, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t size) {
  return Cut(FindValue(text, section, key).value_or(fallback), size);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t size,
                                    std::string_view file) {
  const bool bare = LastSeparator(file) == std::string_view::npos && (file.size() < 2 || file[1] != ':');
  const std::string path = bare ? WindowsFolder() + "/" + std::string(file) : std::string(file);
  if (const auto text = ReadWholeFile(path))
    if (const auto value = FindValue(*text, section, key)) return Cut(*value, size);
  // A key the user's own file lacks (an empty file, one written for an
  // older version) is the shipped file's.
  if (bare && WindowsFolderIsTheUsers())
    if (const auto text = ReadWholeFile(ShippedWindowsFolder() + "/" + std::string(file)))
      if (const auto value = FindValue(*text, section, key)) return Cut(*value, size);
  return Cut(fallback, size);
}

}  // namespace host
