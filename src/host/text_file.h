// The edited text file on the host: finding it from the name the system
// holds, reading it whole, and saving it so that a failed write never
// destroys what was on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The host path of a file name held by the system (Windows-1252, Windows or
// host form). Host file names are UTF-8, so the name is tried in UTF-8
// first; a name that exists only in its raw bytes keeps them. A file that
// does not exist yet gets the UTF-8 name.
std::string TextFileHostPath(std::string_view systemName);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadTextFile(std::string_view systemName);

// Whether two system names lead to the same host file (after symbolic
// links); two names of a file that does not exist compare by path.
bool SameTextFile(std::string_view a, std::string_view b);

// Writes the bytes to a new file beside the target, flushes it to disk and
// renames it over the target, which keeps its permissions. A symbolic link
// is followed: the file it points to is replaced. On any failure the new
// file is removed, the target is left as it was, and the result is false.
bool SaveTextFile(std::string_view systemName, std::string_view bytes);

// A seam for tests: the save fails at the given step.
enum class SaveStep { kNone, kCreate, kWrite, kFlush, kRename };
void FailSaveAtForTests(SaveStep step);

}  // namespace host
