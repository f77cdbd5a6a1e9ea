// The profile-string reader: GetPrivateProfileStringA's semantics over
// INI files on the host.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Reads `key` of `section` from `file`. A file given by bare name (no folder)
// is looked for in the Windows folder; any other name goes through the path
// mapping. Sections and keys match without regard to case, the first match
// wins, blanks around key and value are trimmed, a value in matching quotes
// loses them, and the result is cut to `size` - 1 bytes. A missing file,
// section or key yields `fallback` (also cut). Bytes are kept as they are.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t size,
                                    std::string_view file);

// The same lookup over INI text already in memory (for tests and fuzzing).
std::string ProfileStringFromText(std::string_view text, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t size);

}  // namespace host
