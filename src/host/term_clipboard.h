// The terminal's clipboard (OSC 52): the sequences that set it and ask for
// it, and the base64 they carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::term {

std::string Base64Encode(std::string_view bytes);
// Nothing when the text is not base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Sets the clipboard to UTF-8 text.
std::string ClipboardSetSequence(std::string_view utf8);
// Asks the terminal for the clipboard; the answer comes as an OSC 52 reply.
inline constexpr std::string_view kClipboardQuery = "\x1b]52;c;?\x1b\\";

}  // namespace host::term
