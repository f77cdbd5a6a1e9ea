// Opening a program or a document for the user, as the Windows shell's
// "open" would: never through a shell, so nothing in a name or a parameter
// is interpreted.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Starts `program` with `parameters` as its one argument (none when empty),
// in `folder` (the current folder when empty). `program` is a Windows-form
// or host path, or a bare name looked up in the folder and then on $PATH.
// A file that is not executable, or a folder, is a document: it goes to
// xdg-open and the parameters are dropped. Texts are Windows-1252 and reach
// the program as UTF-8. Does not wait for the program; returns whether it
// was started.
bool ShellOpen(std::string_view program, std::string_view parameters, std::string_view folder);

// Opens a document (a Windows-form or host path; a relative one lies in
// `folder`) with xdg-open; never runs it, even when it is executable.
// Returns false when there is no such file or folder.
bool OpenDocument(std::string_view document, std::string_view folder);

// Opens a web address with the desktop's browser through xdg-open. Only
// an address with its scheme ("http://", "https://") is taken, so that it
// never reaches the opener as an option or a file name. Returns whether
// the opener was started.
bool OpenAddress(std::string_view address, std::string_view folder);

// The program that opens documents ("xdg-open", looked up on $PATH).
// Tests point it elsewhere; an empty path restores the default.
void SetDocumentOpener(std::string hostPath);

}  // namespace host
