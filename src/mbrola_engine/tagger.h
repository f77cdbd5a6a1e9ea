// Tagging for intonation: tokens with their classes and phrase boundaries,
// then a three-digit intonation code for each from its neighbours' classes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mbrola {

// "Olá, mundo." -> [--] [XX]Olá [,,], [XX]mundo [..]. [--]
std::vector<std::string> TagText(std::string_view normalisedText);
// [XX]casa -> 357|casa, by the first pattern that fits.
std::vector<std::string> ChooseIntonation(const std::vector<std::string>& tagged);

}  // namespace mbrola
