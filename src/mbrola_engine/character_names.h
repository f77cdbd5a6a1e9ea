// The spoken name of each byte, for symbols and spelled letters.
#pragma once

#include <string_view>

namespace mbrola {

// "arrôba" for "@", " sê" for "C"; empty for bytes without a name.
std::string_view CharacterName(unsigned char c);

}  // namespace mbrola
