// The names of edited documents: Linux names, used as they are given.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The host path of a document named on the command line or typed: the
// bytes exactly (UTF-8, blanks, "\" and "c:" are ordinary characters of
// the name), "~/" at the start standing for the home folder. Only when no
// such file exists is each part of it matched without regard to case.
std::string DocumentPath(std::string_view linuxName);

// A name as the system holds it (Windows-1252, as typed or listed by the
// chooser) made a Linux name: its UTF-8 form, or its own bytes when only
// a file of those exists.
std::string LinuxNameOf(std::string_view systemName);

// A Linux name as the screen shows it: Windows-1252, "?" for a character
// the code page lacks; bytes that are not UTF-8 as they are.
std::string DisplayNameOf(std::string_view linuxName);

}  // namespace host
