// Numbers written out in Portuguese words and spoken from word recordings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace numbers {

std::string NumberToWords(std::int32_t value);
std::string GroupToWords(std::string_view threeDigits);
void SpeakNumberWords(std::string_view words, std::uint8_t feminine);

}  // namespace numbers
