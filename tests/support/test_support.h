// Small fixtures the console, audio and speech tests share: a temporary
// folder and WAV files made on the spot (temp_folder.h, wav_builder.h),
// and audio backends that hold blocks or type a key while a sound plays.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/wave_out.h"
#include "support/temp_folder.h"
#include "support/wav_builder.h"

namespace testing_support {

inline std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline std::uint32_t Fnv(const std::string& bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

// A file's whole contents; empty when it cannot be read.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One word for the shell, whatever it holds.
inline std::string ShellQuote(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline void SetEnv(const char* name, const std::string& value) {
  ::setenv(name, value.c_str(), 1);
  host::ResetPathCache();
}

// Finishes blocks at once like the instant backend; when the block
// numbered `keyAtBlock` (from 1) is written, the user types `key`.
class KeyDuringSoundAudio final : public host::internal::AudioBackendImpl {
 public:
  KeyDuringSoundAudio(int keyAtBlock, char key, bool hold) : at_(keyAtBlock), key_(key), hold_(hold) {}
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    ++written;
    if (written == at_)
      host::PostMessage(host::ConsoleWindowHandle(), host::WM_CHAR, static_cast<host::WParam>(key_), 0);
    if (!hold_) host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override { ++resets; }
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
  int written = 0;
  int resets = 0;

 private:
  int at_;
  char key_;
  bool hold_;  // a device that plays for ever: blocks end only on reset
};

// Installs the backend for the rest of the test; returns it.
inline KeyDuringSoundAudio* UseKeyDuringSoundAudio(int keyAtBlock, char key, bool hold) {
  auto backend = std::make_unique<KeyDuringSoundAudio>(keyAtBlock, key, hold);
  KeyDuringSoundAudio* raw = backend.get();
  host::internal::SetAudioBackend(std::move(backend));
  return raw;
}

// A device on which sound plays until it is first reset, and from then on
// ends as soon as it is written.
class UntilResetAudio final : public host::internal::AudioBackendImpl {
 public:
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    if (!reset_) return;
    host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override { reset_ = true; }
  bool WasReset() const { return reset_; }
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}

 private:
  std::atomic<bool> reset_{false};
};

}  // namespace testing_support
