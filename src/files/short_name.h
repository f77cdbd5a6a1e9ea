// Short 8.3 names for the files of a folder, made the way Windows makes its
// aliases: "Relatório anual.txt" becomes "RELATÓ~1.TXT".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace files {

// Whether a name already is a valid 8.3 name (then it is its own alias).
bool IsShortName(std::string_view name);

// The aliases of all the names of one folder, in the same order. Names that
// need one get BASE~N.EXT with the lowest N no other name of the folder
// holds yet; the base shrinks as N grows (ABCDEF~1, ABCDE~10).
std::vector<std::string> ShortNames(const std::vector<std::string>& longNames);

}  // namespace files
