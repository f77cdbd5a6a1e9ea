// Byte-level text helpers of the engine: case, trimming, whole numbers and
// line splitting, all by byte value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mbrola {

// A text in the other case by the code page's own case mapping, accented
// letters included (host::Cp1252Upper and Cp1252Lower).
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// Without leading and trailing blanks and control characters.
std::string_view Trim(std::string_view text);

// A whole number in decimal with an optional sign, blanks around it allowed;
// nothing when the text is not one or does not fit 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The lines of a text file: LF or CRLF ends a line; a last line without an
// end counts too.
std::vector<std::string> SplitLines(std::string_view contents);

// The lines of a file read through the host layer; nothing when it cannot
// be read.
std::optional<std::vector<std::string>> ReadLines(std::string_view path);

}  // namespace mbrola
