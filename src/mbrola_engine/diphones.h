// The diphones the MBROLA voice holds, so that a short filler can stand
// between two phonemes whose diphone it lacks.
#pragma once

#include <string_view>

#include "host/load_failure.h"

namespace mbrola {

// Replaces the list with the file's "a-b" lines ("!", "*", ";" comments).
// What failed, without a message, when the file cannot be read.
host::LoadResult LoadDiphoneList(std::string_view fileName);
void ReleaseDiphoneList();
void AddDiphone(std::string_view first, std::string_view second);
// Without regard to letter case.
bool HasDiphone(std::string_view first, std::string_view second);
int DiphoneCount();

}  // namespace mbrola
