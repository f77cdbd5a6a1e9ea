// Where things live: the data root, the Windows folder, and the mapping of
// the Windows-form paths the system builds onto host paths.
#pragma once

#include <string>
#include <string_view>

namespace host {

// $ZELTRA_ROOT, else ../share/zeltra beside the executable. No trailing "/".
std::string DataRoot();

// The Windows folder (ZELTRA.INI's home): $ZELTRA_WINDIR; else
// $XDG_CONFIG_HOME/zeltra (~/.config/zeltra) when it holds ZELTRA.INI; else
// the data root's windows/ folder. A host path, no trailing separator.
std::string WindowsFolder();
// The data root's windows/ folder, which holds the shipped ZELTRA.INI.
std::string ShippedWindowsFolder();
// True when the Windows folder is the user's own configuration folder, not
// $ZELTRA_WINDIR nor the shipped one: its files then fall back, key by
// key, to the shipped files of the same name.
bool WindowsFolderIsTheUsers();

// Maps a Windows-form path to a host path. "X:" maps to a host folder (c: is
// the data root, others come from $ZELTRA_DRIVE_X); a leading single "\" is
// the root of c:; every other "\" becomes "/"; a path beginning with "/" is
// already a host path. When the name does not exist exactly, each component
// is matched without regard to case. A relative path stays relative to the
// current folder.
std::string MapPath(std::string_view windowsPath);

// A host path whose parts that do not exist are matched without regard to
// case, as MapPath does; parts that match nothing are kept as written.
std::string MatchNoCase(const std::string& hostPath);

// Without the case-insensitive search: what the name would be.
std::string MapPathLiteral(std::string_view windowsPath);

bool FileExists(std::string_view windowsPath);    // a regular file
bool FolderExists(std::string_view windowsPath);  // a directory

// The current folder, as a host path without a trailing separator.
std::string CurrentFolder();
bool SetCurrentFolder(std::string_view windowsPath);

// The folder of the running executable, as a host path.
std::string ExecutableFolder();
// The running executable's own path (a host path).
std::string ExecutablePath();

// Index of the last folder separator ("\" or "/") in a path, or npos.
std::size_t LastSeparator(std::string_view path);

// Forget cached lookups (the tests change environment variables).
void ResetPathCache();

}  // namespace host
