// The INI reader on arbitrary text: the first line names the section and
// the key looked up, the rest is the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = all.find('\n');
  const std::string_view query = all.substr(0, nl == std::string_view::npos ? all.size() : nl);
  const std::string_view text = nl == std::string_view::npos ? std::string_view() : all.substr(nl + 1);
  const std::size_t slash = query.find('/');
  const std::string_view section = query.substr(0, slash);
  const std::string_view key = slash == std::string_view::npos ? std::string_view() : query.substr(slash + 1);
  for (std::size_t cap : {0u, 1u, 5u, 256u}) {
    const std::string value = host::ProfileStringFromText(text, section, key, "padrão", cap);
    if (cap > 0 && value.size() > cap - 1) __builtin_trap();
    if (cap == 0 && !value.empty()) __builtin_trap();
  }
  return 0;
}
