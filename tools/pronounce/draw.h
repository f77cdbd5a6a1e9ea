// Drawing a word list from a dictionary, the same list for the same seed.
#pragma once

#include <string>

namespace pronounce {

// Prints `count` words of the dictionary (UTF-8, a word a line), chosen
// evenly with a seeded generator, in dictionary order. Only lower-case words
// of three letters or more without hyphens or apostrophes are candidates.
bool DrawWords(const std::string& dictionary, int count, unsigned seed);

}  // namespace pronounce
