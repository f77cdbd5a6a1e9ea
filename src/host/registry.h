// The registry, read only. The only keys there are are the MBROLA voice
// databases, "SOFTWARE\TCTS\Mbrola\databases\NAME" under HKEY_LOCAL_MACHINE,
// whose default value (REG_SZ) is the path of the voice NAME where the host
// installs MBROLA voices. Every other key is absent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

inline constexpr std::uint32_t kRegSz = 1;

struct RegistryKey {
  bool open = false;
  std::string voicePath;  // the host path of the voice the key stands for
};

// Without regard to case, as on Windows; false when the key is absent.
bool RegistryOpenKey(RegistryRoot root, std::string_view key, RegistryKey& out);
// The value's type and bytes (a REG_SZ ends with its zero byte); false when
// the key has no such value. An empty name is the key's default value.
bool RegistryQueryValue(const RegistryKey& key, std::string_view name, std::uint32_t& type,
                        std::string& bytes);
void RegistryCloseKey(RegistryKey& key);

// Where a voice NAME is looked for: $MBROLA_DATABASE_DIR/NAME/NAME,
// $MBROLA_DATABASE_DIR/NAME, /usr/share/mbrola/NAME/NAME,
// /usr/local/share/mbrola/NAME/NAME; empty when none holds it.
std::string FindMbrolaVoice(std::string_view name);

}  // namespace host
