// The headless key script on arbitrary bytes: read as the program reads it,
// then every key delivered as keyboard messages and taken from the queue.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fuzz_support.h"
#include "host/backend.h"
#include "host/host.h"
#include "host/key_script.h"
#include "host/messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::InitHostForTests();
  console::EnsureConsoleWindow();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const auto keys = host::ParseKeyScript(text, nullptr);
  if (keys) {
    for (const host::ScriptKey& k : *keys) {
      if (k.virtualKey < 0 || k.virtualKey > 255 || k.character < -1 || k.character > 255) __builtin_trap();
    }
  }
  const std::string path = fuzz_support::WriteFile("keys", text);
  std::string error;
  const bool loaded = host::internal::LoadKeyScript(path, &error);
  if (loaded != keys.has_value()) __builtin_trap();
  if (!loaded && error.empty()) __builtin_trap();  // a refused script says why
  // Alt+F4 closes the window and ends the program, as it should: such a
  // script is only read, not played.
  for (const host::ScriptKey& k : keys ? *keys : std::vector<host::ScriptKey>())
    if (k.virtualKey == host::VK_F4 && (k.modifiers & host::kAltDown)) {
      host::internal::LoadKeyScript(fuzz_support::WriteFile("keys", ""), nullptr);
      break;
    }
  while (host::internal::DeliverNextScriptKey()) {
    while (console::KeyPressed()) (void)console::ReadKeyCode();
  }
  return 0;
}
