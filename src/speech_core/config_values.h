// Numbers and switches read from the ConfigFile.
//
// A whole number is an optional sign followed by decimal digits, nothing
// else, within the range of a 32-bit int (the INI reader already trims the
// blanks around a value). Anything else, "12abc", "1 2", "+", "0x10" or a
// value too long for an int included, is not a whole number and reads like
// a missing key: as the key's default, which is 0 unless its reader says
// otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace speech {

std::optional<std::int32_t> ParseWholeNumber(std::string_view value);
std::int32_t ReadWholeNumber(std::string_view section, std::string_view key,
                             std::int32_t fallback = 0);
// Yes when the value is not empty and does not begin with "N" or "n".
bool IsYes(std::string_view value);
bool ReadYesNo(std::string_view section, std::string_view key);

}  // namespace speech
