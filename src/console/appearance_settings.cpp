// Reading the console's appearance settings from ZELTRA.INI.
#include "console/appearance_settings.h"

#include <optional>
#include <string_view>

#include "host/ini.h"

namespace console {
namespace {

constexpr std::size_t kBuffer = 80;

// A value as the profile call returns it with a buffer of `size` bytes;
// nothing when the call returned no character (an empty value).
std::optional<std::string> Read(std::string_view section, std::string_view key,
                                std::string_view fallback, std::size_t size = kBuffer) {
  std::string v = host::GetPrivateProfileString(section, key, fallback, size, "ZELTRA.INI");
  if (v.empty()) return std::nullopt;
  return v;
}

bool Yes(const std::string& v) { return v[0] == 'S' || v[0] == 's'; }

// A whole decimal number, optionally signed, and nothing else.
std::optional<int> WholeNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > 2147483647LL) return std::nullopt;
  }
  return static_cast<int>(negative ? -v : v);
}

}  // namespace

void ApplyColourTable(const std::string& table, std::array<int, 16>& map) {
  std::string rest = table + ",";
  for (std::size_t entry = 0; entry < map.size(); ++entry) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) return;
    const auto value = WholeNumber(std::string_view(rest).substr(0, comma));
    if (!value) return;
    map[entry] = *value;
    rest.erase(0, comma + 1);
  }
}

AppearanceSettings ReadAppearanceSettings(const WorkArea& workArea) {
  AppearanceSettings s;
  if (auto v = Read("VIDEO", "TABCORES", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"))
    ApplyColourTable(*v, s.colourMap);
  if (auto v = Read("VIDEO", "CORESFIXAS", "N")) s.fixedColours = Yes(*v);
  if (auto v = Read("VIDEO", "LENTO", "N")) s.slowScroll = Yes(*v);
  // A number key whose text is not a whole number keeps the start value.
  if (auto v = Read("VIDEO", "CORFUNDO", "0"))
    if (auto n = WholeNumber(*v)) s.background = *n;
  if (auto v = Read("VIDEO", "CORLETRA", "15"))
    if (auto n = WholeNumber(*v)) s.textColour = *n;
  s.currentAttribute = static_cast<std::uint8_t>(((s.background * 16) | s.textColour) & 0xFF);
  if (auto v = Read("BRAILLE", "MODO", "0")) s.brailleMode = static_cast<unsigned char>((*v)[0]) & 3;
  // AMPLIF is a one-character field: room for that character and the
  // terminator.
  if (auto v = Read("VIDEO", "AMPLIF", "2", 2)) s.magnification = static_cast<unsigned char>((*v)[0]) & 7;
  if (auto v = Read("VIDEO", "FONTE", "Lucida Console")) s.fontFace = *v;
  if (auto v = Read("VIDEO", "LARGURALETRA", ""))
    if (auto n = WholeNumber(*v)) s.fontWidth = *n;
  if (s.fontWidth == 0) s.fontWidth = static_cast<int>(workArea.width / 1024.0 * 13);
  if (auto v = Read("VIDEO", "ALTURALETRA", ""))
    if (auto n = WholeNumber(*v)) s.fontHeight = *n;
  if (s.fontHeight == 0) s.fontHeight = static_cast<int>(workArea.height / 734.0 * 28);
  if (auto v = Read("VIDEO", "PESOLETRA", "700"))
    if (auto n = WholeNumber(*v)) s.fontWeight = *n;
  if (auto v = Read("VIDEO", "CANTOTELA", "SIM")) s.startMaximized = !Yes(*v);
  return s;
}

}  // namespace console
