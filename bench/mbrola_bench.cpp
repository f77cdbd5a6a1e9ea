// The MBROLA route on the built data root and the installed br4 voice: key
// to the first image handed to the wave player for a one-word text; the
// cost of one mbrola run per text; and a 150-word text through our front
// end and mbrola against espeak-ng's own br4 route (-v mb-br4), whole
// processes writing the same text, per second of speech.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "console/console.h"
#include "engines/dispatcher.h"
#include "host/backend.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/paths.h"
#include "mbrola_engine/control/engine_control.h"
#include "mbrola_engine/control/mbrola_binding.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the first block of a sound reaches the device; every block is
// done at once.
class StampAudio final : public host::internal::AudioBackendImpl {
 public:
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&, host::WaveHeader* header) override {
    if (!stamped) {
      first = Clock::now();
      stamped = true;
    }
    host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override {}
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
  bool stamped = false;
  Clock::time_point first;
};

StampAudio* StartEngine() {
  static StampAudio* audio = [] {
    ::setenv("ZELTRA_ROOT", ZELTRA_DATA_ROOT, 1);
    ::setenv("ZELTRA_WINDIR", ZELTRA_DATA_ROOT "/windows", 1);
    host::ResetPathCache();
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    auto backend = std::make_unique<StampAudio>();
    StampAudio* raw = backend.get();
    host::internal::SetAudioBackend(std::move(backend));
    if (!engines::EngineStart(0, 0, 0, 3, "")) {
      std::fprintf(stderr, "the MBROLA engine does not start: %s\n", mbrola::MbrolaStartFailure().c_str());
      std::exit(1);
    }
    return raw;
  }();
  return audio;
}

void BM_MbrolaKeyToFirstImage(benchmark::State& state) {
  StampAudio* audio = StartEngine();
  for (auto _ : state) {
    audio->stamped = false;
    const auto start = Clock::now();
    host::PostMessage(console::ConsoleWindow(), host::WM_CHAR, 'a', 0);
    benchmark::DoNotOptimize(console::ReadKeyCode());
    engines::EngineSpeak("casa");
    state.SetIterationTime(std::chrono::duration<double>(audio->first - start).count());
  }
}
BENCHMARK(BM_MbrolaKeyToFirstImage)->UseManualTime()->Unit(benchmark::kMillisecond);

// What running mbrola once per text costs: a text of 10 ms of silence,
// from reset_MBR to the last sample.
void BM_MbrolaRunPerText(benchmark::State& state) {
  StartEngine();
  const mbrola::MbrolaLibrary& m = mbrola::Mbrola();
  short buffer[16000];
  for (auto _ : state) {
    m.reset_MBR();
    m.write_MBR("_ 10\r\n");
    m.flush_MBR();
    while (m.read_MBR(buffer, 16000) > 0) {
    }
  }
}
BENCHMARK(BM_MbrolaRunPerText)->Unit(benchmark::kMillisecond);

double SecondsOfSpeech(const std::string& wav) {
  std::ifstream in(wav, std::ios::binary);
  char h[44] = {};
  in.read(h, 44);
  std::uint32_t rate = 0, data = 0;
  std::memcpy(&rate, h + 28, 4);  // bytes per second
  data = static_cast<std::uint32_t>(std::filesystem::file_size(wav) - 44);
  return rate ? static_cast<double>(data) / rate : 0;
}

// One whole process per iteration, writing the 150-word text to a file.
void RunWriting(benchmark::State& state, const std::string& command, const std::string& wav) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
  }
  const double speech = SecondsOfSpeech(wav);
  state.counters["speech_s"] = speech;
  if (speech > 0 && state.iterations() > 0)
    state.counters["ms_per_speech_s"] = 1000 * seconds / static_cast<double>(state.iterations()) / speech;
}

const std::string kText = std::string(ZELTRA_BENCH_TEXTS) + "/texto_150.txt";
const std::string kOut = std::filesystem::temp_directory_path().string();

void BM_Say150ThroughMbrola(benchmark::State& state) {
  const std::string wav = kOut + "/zeltra-bench-mbrola.wav";
  RunWriting(state,
             std::string(ZELTRA_SAY) + " --engine mbrola -w " + wav + " -f " + kText + " >/dev/null", wav);
}
BENCHMARK(BM_Say150ThroughMbrola)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EspeakMbBr4(benchmark::State& state) {
  const std::string wav = kOut + "/zeltra-bench-espeak-br4.wav";
  RunWriting(state, "espeak-ng -v mb-br4 -w " + wav + " -f " + kText + " >/dev/null 2>&1", wav);
}
BENCHMARK(BM_EspeakMbBr4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
