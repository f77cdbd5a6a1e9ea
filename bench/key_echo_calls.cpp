// Key echoes on the shipped letters, between two marks that strace shows:
// bench/key_echo_calls.sh counts the system calls between them, which is
// what a key echo asks of the kernel once its letter has been heard before.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "host/backend.h"
#include "host/host.h"
#include "host/messages.h"
#include "speech_core/speech_core.h"

namespace {

// A device whose blocks are done at once and kept nowhere (the instant
// backend notes each block for the tests).
class NullAudio final : public host::internal::AudioBackendImpl {
 public:
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override {}
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
};

void Echo(char c) {
  host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, static_cast<unsigned char>(c), 0);
  (void)speech::ReadKeyWithEcho();
}

// A call that nothing else here makes, as a mark in the trace.
void Mark() { (void)::syscall(SYS_getppid); }

}  // namespace

int main(int argc, char** argv) {
  const int echoes = argc > 1 ? std::atoi(argv[1]) : 100;
  host::InitHostForTests();  // headless
  host::internal::SetAudioBackend(std::make_unique<NullAudio>());
  speech::SetSoundFolders("");
  console::EnsureConsoleWindow();
  for (char c = 'a'; c <= 'z'; ++c) Echo(c);  // each letter heard once
  Mark();
  for (int i = 0; i < echoes; ++i) Echo(static_cast<char>('a' + i % 26));
  Mark();
  std::printf("%d echoes\n", echoes);
  return 0;
}
