// The external voices beside the built-in one, in one run: from the key to
// the first sample of a one-word text, and from the key to silence while a
// long text is spoken. Speech starts as the editor starts it (SpeechStartup
// on the shipped data, the route overridden to each engine) and the text
// goes through SpeakText; time is real, so the pauses the silence of each
// engine makes are in the figures.
//
// The device is a stand-in that notes when its first sample arrives and,
// for the silence figures, holds every block until it is reset, as a device
// still playing it would. SAPI 5.4's sound is speech-dispatcher's, out of
// our reach: its first-sample figure is the time until a private server's
// output module has been handed the text.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "console/console.h"
#include "host/backend.h"
#include "host/clock.h"
#include "host/host.h"
#include "host/paths.h"
#include "speaking/external_route.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"
#include "support/private_speech_dispatcher.h"
#include "support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kProgramFolder = "c:\\kopavi\\som\\quiled";

class BenchAudio final : public host::internal::AudioBackendImpl {
 public:
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    Clock::time_point none{};
    if (first.compare_exchange_strong(none, Clock::now()) && keyOnFirst) {
      key = Clock::now();
      host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, 'a', 0);
    }
    ++blocks;
    if (!hold) host::internal::BlockDone(device, header);
  }
  // Held blocks are given back by the reset; what comes after it plays
  // at once (a silence may speak a blank and wait for it).
  void Reset(host::WaveOutHandle) override {
    Clock::time_point none{};
    reset.compare_exchange_strong(none, Clock::now());
    hold = false;
  }
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}

  void Arm(bool holdBlocks, bool keyWithFirstBlock = false) {
    hold = holdBlocks;
    keyOnFirst = keyWithFirstBlock;
    first = Clock::time_point{};
    reset = Clock::time_point{};
    blocks = 0;
  }

  std::atomic<bool> hold{false}, keyOnFirst{false};
  std::atomic<Clock::time_point> key{};
  std::atomic<Clock::time_point> first{}, reset{};
  std::atomic<int> blocks{0};
};

BenchAudio* gAudio = nullptr;
std::unique_ptr<testing_support::TempFolder> gServerFolder;
std::unique_ptr<testing_support::PrivateSpeechDispatcher> gServer;

bool UseShippedData() {
  static const bool ready = [] {
    if (!std::getenv("ZELTRA_ROOT")) ::setenv("ZELTRA_ROOT", ZELTRA_DATA_ROOT, 1);
    host::ResetPathCache();
    ::setenv("ZELTRA_WINDIR", (host::DataRoot() + "/windows").c_str(), 1);
    host::ResetPathCache();
    host::InitHostForTests();
    host::UseVirtualTime(false);
    console::EnsureConsoleWindow();
    auto audio = std::make_unique<BenchAudio>();
    gAudio = audio.get();
    host::internal::SetAudioBackend(std::move(audio));
    return std::filesystem::exists(host::DataRoot() + "/kopavi/som/difones/DIFONES.IND");
  }();
  return ready;
}

// A speech-dispatcher of our own whose output module answers at once.
bool StartServer() {
  if (gServer) return gServer->Running();
  if (!testing_support::PrivateSpeechDispatcher::Installed()) return false;
  gServerFolder = std::make_unique<testing_support::TempFolder>();
  gServer = std::make_unique<testing_support::PrivateSpeechDispatcher>(gServerFolder->path(), 0.0);
  ::setenv("SPEECHD_ADDRESS", gServer->Address().c_str(), 1);
  return gServer->Running();
}

std::size_t SaidBytes() {
  struct stat st{};
  return ::stat((gServerFolder->path() + "/said.txt").c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

void Drain() {
  while (console::KeyPressed()) console::ReadKeyCode();
  console::PumpMessages();
}

// The route of `type` (0: the built-in voice): false when it did not start.
bool StartRoute(int type) {
  speech::OverrideConfigValue("TRADUTOR", "SAPI", type ? "S" : "N");
  speech::OverrideConfigValue("SERVFALA", "TIPOSAPI", std::to_string(type));
  speech::SpeechStartup(0, kProgramFolder);
  return type == 0 || speech::ExternalEngineActive();
}

void WaitQuiet() {
  while (speech::SpeechBusy()) console::PauseMs(1);
  speech::StopSpeech();
  Drain();
}

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void BM_KeyToFirstSample(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  if (!UseShippedData()) return state.SkipWithError("the shipped data root is not built");
  if (type == 54 && !StartServer()) return state.SkipWithError("no speech-dispatcher of our own");
  if (!StartRoute(type)) {
    speech::SpeechShutdown();
    return state.SkipWithError("the engine did not start");
  }
  for (auto _ : state) {
    WaitQuiet();
    gAudio->Arm(false);
    const std::size_t said = type == 54 ? SaidBytes() : 0;
    const auto key = Clock::now();
    speech::SpeakText("casa");
    Clock::time_point first;
    if (type == 54) {
      while (SaidBytes() == said) console::PumpMessages();
      first = Clock::now();
    } else {
      while ((first = gAudio->first.load()) == Clock::time_point{}) console::PumpMessages();
    }
    state.SetIterationTime(Seconds(key, first));
  }
  WaitQuiet();
  speech::SpeechShutdown();
}
BENCHMARK(BM_KeyToFirstSample)->ArgName("type")->Arg(0)->Arg(4)->Arg(5)->Arg(54)
    ->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A key while a long text plays: what the editor does with it, StopSpeech.
// The time is to the reset of the device (for SAPI 5.4, to the return of
// the cancel's round trip); "to_return_ms" to StopSpeech's return.
void BM_KeyToSilence(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  if (!UseShippedData()) return state.SkipWithError("the shipped data root is not built");
  if (type == 54 && !StartServer()) return state.SkipWithError("no speech-dispatcher of our own");
  if (!StartRoute(type)) {
    speech::SpeechShutdown();
    return state.SkipWithError("the engine did not start");
  }
  std::string text;
  for (int i = 0; i < 20; ++i) text += "O editor fala tudo o que faz, cada tecla e cada linha. ";
  double toReturn = 0;
  for (auto _ : state) {
    WaitQuiet();
    if (type == 0) {
      // The built-in route speaks synchronously: the key comes with the
      // first block, and SpeakText stops on it.
      gAudio->Arm(true, true);
      speech::SpeakText(text);
      const auto key = gAudio->key.load();
      const auto back = Clock::now();
      const auto reset = gAudio->reset.load();
      state.SetIterationTime(Seconds(key, reset == Clock::time_point{} ? back : reset));
      toReturn += Seconds(key, back) * 1000;
      gAudio->Arm(false);
      continue;
    }
    gAudio->Arm(true);
    speech::SpeakText(text);
    if (type == 54) {
      console::PauseMs(20);  // the server has it
    } else {
      while (gAudio->blocks.load() < 3) console::PumpMessages();
    }
    const auto key = Clock::now();
    speech::StopSpeech();
    const auto back = Clock::now();
    const auto reset = gAudio->reset.load();
    state.SetIterationTime(Seconds(key, type == 54 || reset == Clock::time_point{} ? back : reset));
    toReturn += Seconds(key, back) * 1000;
    gAudio->Arm(false);
  }
  gAudio->Arm(false);
  WaitQuiet();
  speech::SpeechShutdown();
  state.counters["to_return_ms"] = benchmark::Counter(toReturn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyToSilence)->ArgName("type")->Arg(0)->Arg(4)->Arg(5)->Arg(54)
    ->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  host::internal::SetAudioBackend(host::internal::MakeInstantAudio());
  gServer.reset();  // stopped by its process id
  gServerFolder.reset();
  return 0;
}
