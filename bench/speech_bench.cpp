// Speech as the editor starts and uses it, on the shipped data: SpeechStartup
// to ready (and SpeechShutdown, timed on its own), and a key silencing a long
// text that the built-in route is speaking. The device is a stand-in that
// lets blocks finish at once until the chosen one, where the key arrives;
// that block is held, as a device still playing it would, until the device
// is reset. The host's own audio stream is not part of these figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "host/backend.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/paths.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgramFolder = "c:\\kopavi\\som\\quiled";

// Blocks finish as soon as they are written, except the one Arm() names:
// when it is submitted a key is queued for the console window and the block
// is held until the device is reset.
class KeyAtBlock final : public host::internal::AudioBackendImpl {
 public:
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    ++blocks;
    if (keyAt_ > 0 && --keyAt_ == 0) {
      key = Clock::now();
      host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, 'a', 0);
      held_ = true;
    }
    if (!held_) host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override {
    if (held_) reset = Clock::now();
    held_ = false;
  }
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}

  // The key comes with the n-th block submitted from now on.
  void Arm(int n) {
    keyAt_ = n;
    key = reset = Clock::time_point{};
  }
  bool KeyCame() const { return keyAt_ == 0 && key != Clock::time_point{}; }

  Clock::time_point key, reset;
  std::int64_t blocks = 0;

 private:
  int keyAt_ = 0;
  bool held_ = false;
};

// The data root the build makes (or ZELTRA_ROOT) with its own ZELTRA.INI,
// whatever the user's configuration holds. False when it is not there.
bool UseShippedData() {
  static const bool ready = [] {
    if (!std::getenv("ZELTRA_ROOT")) ::setenv("ZELTRA_ROOT", ZELTRA_DATA_ROOT, 1);
    host::ResetPathCache();
    const std::string root = host::DataRoot();
    ::setenv("ZELTRA_WINDIR", (root + "/windows").c_str(), 1);
    host::ResetPathCache();
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    // Without these files the synthesizer cannot start: nothing to time.
    namespace fs = std::filesystem;
    return fs::exists(root + "/windows/ZELTRA.INI") &&
           fs::exists(root + "/kopavi/som/difones/DIFONES.IND") &&
           fs::exists(root + "/kopavi/som/difones/regras.rgr");
  }();
  return ready;
}

// Drops what StopSpeech and the key left in the queues.
void DrainQueues() {
  while (console::KeyPressed()) console::ReadKeyCode();
  console::PumpMessages();
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Timed by hand, so that the shut-down between two start-ups is left out
// without pausing the clock.
void BM_SpeechStartup(benchmark::State& state) {
  if (!UseShippedData()) {
    state.SkipWithError("the shipped data root is not built");
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    speech::SpeechStartup(0, kProgramFolder);
    state.SetIterationTime(Seconds(start, Clock::now()));
    speech::SpeechShutdown();
    DrainQueues();
  }
  state.counters["voice"] = speech::CurrentVoice();
}
BENCHMARK(BM_SpeechStartup)->UseManualTime()->Unit(benchmark::kMillisecond);

// A fixed count: each pass needs a start-up a hundred times longer than
// what is timed.
void BM_SpeechShutdown(benchmark::State& state) {
  if (!UseShippedData()) {
    state.SkipWithError("the shipped data root is not built");
    return;
  }
  for (auto _ : state) {
    speech::SpeechStartup(0, kProgramFolder);
    const auto start = Clock::now();
    speech::SpeechShutdown();
    state.SetIterationTime(Seconds(start, Clock::now()));
    DrainQueues();
  }
}
BENCHMARK(BM_SpeechShutdown)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The report of some 1000 words, numbers, dates and punctuation included.
std::string LongText() {
  std::ifstream in(ZELTRA_BENCH_TEXTS "/texto_1000.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = host::Utf8ToCp1252(s.str());
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The key arrives with block number `range(0)` of the text's sound: words,
// numbers and named punctuation alike. The time is from the key's message
// to the device's reset; "to_return_us" goes on to SpeakText's return.
void BM_KeySilencesSpeakText(benchmark::State& state) {
  if (!UseShippedData()) {
    state.SkipWithError("the shipped data root is not built");
    return;
  }
  static const std::string text = LongText();
  if (text.empty()) {
    state.SkipWithError("bench/texts/texto_1000.txt is missing");
    return;
  }
  speech::SpeechStartup(0, kProgramFolder);
  auto owned = std::make_unique<KeyAtBlock>();
  KeyAtBlock* audio = owned.get();
  host::internal::SetAudioBackend(std::move(owned));

  const int keyAt = static_cast<int>(state.range(0));
  double toReturn = 0;
  std::int64_t blocks = 0;
  for (auto _ : state) {
    audio->Arm(keyAt);
    const std::int64_t before = audio->blocks;
    speech::SpeakText(text);
    const auto returned = Clock::now();
    if (!audio->KeyCame() || audio->reset < audio->key) {
      state.SkipWithError("the text ended, or the key did not reset the device");
      break;
    }
    state.SetIterationTime(Seconds(audio->key, audio->reset));
    toReturn += std::chrono::duration<double, std::micro>(returned - audio->key).count();
    blocks += audio->blocks - before;
    DrainQueues();
  }
  // The stand-in goes before speech does: shutting down must not wait on it.
  host::internal::SetAudioBackend(host::internal::MakeInstantAudio());
  speech::SpeechShutdown();
  DrainQueues();
  state.counters["to_return_us"] = benchmark::Counter(toReturn, benchmark::Counter::kAvgIterations);
  state.counters["blocks"] = benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kAvgIterations);
}
// A fixed count: the time measured is a few microseconds of each pass, so
// a minimum time would ask for hundreds of thousands of synthesized texts.
BENCHMARK(BM_KeySilencesSpeakText)
    ->Arg(1)->Arg(10)->Arg(40)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
