// The in-process cost of a key echo, from the key message to the first
// block of the letter's recording handed to the device, and of a key
// silencing a long sound. The device is a stand-in that notes when blocks
// arrive; the host's own audio stream is not part of these figures.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <string_view>
#include <thread>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/backend.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/paths.h"
#include "speech_core/speech_core.h"
#include "support/temp_folder.h"
#include "support/wav_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the time of the first block after Arm(); `hold` keeps blocks
// playing until the device is reset, as a long sound on a real device.
class StampAudio final : public host::internal::AudioBackendImpl {
 public:
  explicit StampAudio(bool hold) : hold_(hold) {}
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    ++blocks;
    if (armed_) {
      first = Clock::now();
      armed_ = false;
    }
    if (!hold_) host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override { reset = Clock::now(); }
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
  void Arm() { armed_ = true; }
  Clock::time_point first, reset;
  std::int64_t blocks = 0;

 private:
  bool hold_;
  bool armed_ = false;
};

StampAudio* UseAudio(bool hold) {
  auto a = std::make_unique<StampAudio>(hold);
  StampAudio* raw = a.get();
  host::internal::SetAudioBackend(std::move(a));
  return raw;
}

// A letters folder with "_97.wav", a quarter of a second long, like the
// shipped letter recordings.
void MakeLetters() {
  static const testing_support::TempFolder folder("zeltra-bench");
  const std::string& root = folder.path();
  std::filesystem::create_directories(root + "/kopavi/som/letras");
  std::filesystem::create_directories(root + "/windows");
  std::string samples(2756, '\0');
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<char>(128 + (i % 40) - 20);
  std::ofstream(root + "/kopavi/som/letras/_97.wav", std::ios::binary) << testing_support::Wav(samples);
  // A file just written is read again at each use until it is a little
  // older; an installed recording is not.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ::setenv("ZELTRA_ROOT", root.c_str(), 1);
  ::setenv("ZELTRA_WINDIR", (root + "/windows").c_str(), 1);
  host::ResetPathCache();
  host::InitHostForTests();
  speech::SetSoundFolders("");
  console::EnsureConsoleWindow();
}

void BM_KeyEchoToFirstBlock(benchmark::State& state) {
  MakeLetters();
  StampAudio* audio = UseAudio(false);
  for (auto _ : state) {
    audio->Arm();
    const auto start = Clock::now();
    host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, 'a', 0);
    benchmark::DoNotOptimize(speech::ReadKeyWithEcho());
    state.SetIterationTime(std::chrono::duration<double>(audio->first - start).count());
  }
  state.counters["blocks"] = benchmark::Counter(static_cast<double>(audio->blocks),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyEchoToFirstBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KeyEchoWholeCall(benchmark::State& state) {
  MakeLetters();
  UseAudio(false);
  for (auto _ : state) {
    host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, 'a', 0);
    benchmark::DoNotOptimize(speech::ReadKeyWithEcho());
  }
}
BENCHMARK(BM_KeyEchoWholeCall)->Unit(benchmark::kMicrosecond);

// The same echo through the terminal backend: the key is a byte written to
// a pseudo-terminal, read, decoded and translated by the backend as a
// terminal's keys are. The terminal's output is read off and dropped; its
// question at start is answered as a terminal without the kitty protocol.
void BM_TerminalKeyEchoToFirstBlock(benchmark::State& state) {
  MakeLetters();
  StampAudio* audio = UseAudio(false);
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  std::atomic<bool> draining{true};
  std::thread drain([&] {
    char sink[4096];
    while (draining) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(master, sink, sizeof sink);
      if (n <= 0) break;
      if (std::string_view(sink, static_cast<std::size_t>(n)).find("\x1b[c") != std::string_view::npos)
        (void)!::write(master, "\x1b[?62;22c", 9);
    }
  });
  auto terminal = host::internal::MakeTerminalWindowOn(slave);
  if (terminal->Create(host::WindowLook{}, "bench")) {
    host::internal::SetWindowBackend(std::move(terminal));
    for (auto _ : state) {
      audio->Arm();
      const auto start = Clock::now();
      if (::write(master, "a", 1) != 1) std::abort();
      benchmark::DoNotOptimize(speech::ReadKeyWithEcho());
      state.SetIterationTime(std::chrono::duration<double>(audio->first - start).count());
    }
  } else {
    state.SkipWithError("the pseudo-terminal cannot be used");
  }
  host::internal::SetWindowBackend(host::internal::MakeHeadlessWindow());
  draining = false;
  drain.join();
  ::close(slave);
  ::close(master);
}
BENCHMARK(BM_TerminalKeyEchoToFirstBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Four full blocks (about 24 s of sound) are queued on a device that holds
// them; a key arrives and SpeechBusy's poll resets the device.
void BM_KeySilencesLongSound(benchmark::State& state) {
  MakeLetters();
  StampAudio* audio = UseAudio(true);
  static std::vector<std::uint8_t> sound(65534 * 4, 140);
  for (auto _ : state) {
    audio::PlayPcm(sound.data(), static_cast<std::uint32_t>(sound.size()), 11025, 8, 1);
    const auto start = Clock::now();
    host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, 'a', 0);
    while (speech::SpeechBusy()) host::WaitMessage();
    const auto silent = audio->reset;
    state.SetIterationTime(std::chrono::duration<double>(silent - start).count());
    console::ReadKeyCode();
  }
  state.counters["blocks"] = benchmark::Counter(static_cast<double>(audio->blocks),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeySilencesLongSound)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
