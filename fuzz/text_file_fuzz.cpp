// The edited text file on arbitrary bytes: loaded, saved unchanged through
// the safe save, which must write the very bytes read, and loaded again. The
// first byte chooses the OEM reading ("/D").
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/document.h"
#include "fuzz_support.h"
#include "host/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const bool oem = (bytes[0] & 1) != 0;
  const std::string path =
      fuzz_support::WriteFile("texto.txt", std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1));
  const auto loaded = host::ReadTextFile(path);
  if (!loaded) __builtin_trap();
  const editor::DocumentText doc = editor::SplitText(*loaded, oem);
  if (doc.lines.empty() || doc.lines.size() > static_cast<std::size_t>(editor::kMaxLines)) __builtin_trap();
  for (const std::string& line : doc.lines)
    if (line.size() > editor::kMaxLineLength) __builtin_trap();
  const std::string saved = editor::JoinText(doc.lines, doc.origins, doc.format, doc.unloaded);
  // Nothing changed, so nothing may change: the file comes back byte for
  // byte, in every encoding and with every line end.
  if (saved != *loaded) __builtin_trap();
  if (!host::SaveTextFile(path, saved)) __builtin_trap();
  const auto again = host::ReadTextFile(path);
  if (!again || *again != saved) __builtin_trap();
  const editor::DocumentText back = editor::SplitText(*again, oem);
  if (back.format.encoding != doc.format.encoding || back.lines != doc.lines || back.unloaded != doc.unloaded)
    __builtin_trap();
  return 0;
}
