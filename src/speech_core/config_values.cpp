// Reading whole numbers and yes/no switches from the ConfigFile.
#include "speech_core/config_values.h"

#include <limits>

#include "speech_core/speech_core.h"

namespace speech {

// Turns ConfigFile text into numbers and switches. The readers fetch through ReadConfigValue, so
// overrides and the "@" substitution are already applied before the text is judged, and bad text
// ends as nullopt and then the caller's fallback.
std::optional<std::int32_t> ParseWholeNumber(std::string_view value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  if (i == value.size()) return std::nullopt;
  // Accumulate as a negative number so that the most negative int fits.
  std::int64_t n = 0;
  for (; i < value.size(); ++i) {
    if (value[i] < '0' || value[i] > '9') return std::nullopt;
    n = n * 10 - (value[i] - '0');
    // Tested at each digit, so n gets no lower than -21474836489 and cannot overflow 64 bits
    // however long the text.
    if (n < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  }
  if (!negative) {
    // "2147483648" passes the loop as a negative but is one too large without its sign.
    if (-n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    n = -n;
  }
  return static_cast<std::int32_t>(n);
}

std::int32_t ReadWholeNumber(std::string_view section, std::string_view key,
                             std::int32_t fallback) {
  return ParseWholeNumber(ReadConfigValue(section, key)).value_or(fallback);
}

bool IsYes(std::string_view value) {
  return !value.empty() && value[0] != 'N' && value[0] != 'n';
}

bool ReadYesNo(std::string_view section, std::string_view key) {
  return IsYes(ReadConfigValue(section, key));
}

}  // namespace speech
