// The file chooser: a name typed with the line editor, or picked from a
// talking list of the folder's files drawn below the cursor.
#pragma once

#include <string>
#include <string_view>

namespace files {

// What BrowseFiles answers when the user left the list with Tab.
inline constexpr std::string_view kTabAnswer = "@TAB@";
// What BrowseFiles answers when the folder holds nothing to list (said
// already): the name is asked again.
inline constexpr std::string_view kNoMatchAnswer = "@NADA@";

// Asks for a file name at the cursor; a wildcard, or typing ended by a key
// other than Enter, opens the list with `rows` rows from the cursor row
// down. Returns the name typed or chosen, or "" when the user gave up.
std::string AskFileName(int rows);

// Lists the files matching `pattern` (folder part and mask) in the window
// (1-based, inclusive) and lets the user pick one. Returns its name (with
// the list folder in front when that is not the current folder),
// kTabAnswer for Tab, or "" for Esc or when nothing matches.
std::string BrowseFiles(int left, int top, int right, int bottom, std::string_view pattern);

// The list loop over the list BrowseFiles set up: -2 for Tab, -1 for Esc
// or Enter off the list, kShowHidden for "." (hidden names shown or
// hidden), kFolderUp for Backspace, else the index chosen.
inline constexpr int kShowHidden = -3;
inline constexpr int kFolderUp = -4;
int ChooseFromList(int start);

// Prompts of the list, in the letters folder.
inline constexpr std::string_view kFolderPrompt = "_PASTA";        // after a folder's name
inline constexpr std::string_view kFolderAbovePrompt = "_PASTACIMA";  // ".."
inline constexpr std::string_view kNamesPrompt = "_NOMES";         // after the count
inline constexpr std::string_view kOneNamePrompt = "_UMNOME";
inline constexpr std::string_view kNoMatchPrompt = "_NENHUM";      // no file matches the mask
inline constexpr std::string_view kHiddenShownPrompt = "_OCULTOS";
inline constexpr std::string_view kHiddenLeftPrompt = "_SEMOCULT";

}  // namespace files
