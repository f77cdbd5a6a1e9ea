// Small fixtures the console, audio and speech tests share: a temporary
// folder, WAV files and images made on the spot, and audio backends that
// hold blocks or type a key while a sound plays.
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

namespace testing_support {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeltra-test-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

 private:
  std::string path_;
};

inline void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id;
  Put(s, static_cast<std::uint32_t>(body.size()), 4);
  return s + body;
}

inline std::string FmtBody(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels) {
  std::string b;
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * (bits / 8u), 4);
  Put(b, static_cast<std::uint32_t>(channels * (bits / 8u)), 2);
  Put(b, bits, 2);
  return b;
}

// RIFF + "WAVE" + the chunks given (the RIFF size is not checked by readers).
inline std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  Put(s, static_cast<std::uint32_t>(chunks.size() + 4), 4);
  return s + "WAVE" + chunks;
}

inline std::string Samples(std::size_t n, int seed = 1) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(40 + (i * 7 + seed * 13) % 170);
  return s;
}

inline std::string Wav(const std::string& samples, std::uint32_t rate = 11025, std::uint16_t bits = 8,
                       std::uint16_t channels = 1) {
  return Riff(Chunk("fmt ", FmtBody(rate, bits, channels)) + Chunk("data", samples));
}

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
