// The MBROLA route on the built data root and the installed br4 voice: key
// to the first image handed to the wave player for a one-word text; the
// cost of one mbrola run per text; and a 150-word text through our front
// end and mbrola against espeak-ng's own br4 route (-v mb-br4), per second
// of speech: in the process (the engine started, libespeak-ng initialised)
// and as whole processes writing the same text to a file.
#include <benchmark/benchmark.h>

#include <espeak-ng/speak_lib.h>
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
#include "host/cp1252.h"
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
    // Only the first block after the flag is cleared is timed; later blocks of the same sound
    // leave the stamp alone.
    if (!stamped) {
      first = Clock::now();
      stamped = true;
    }
    bytes += header->bufferLength;
    host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override {}
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
  bool stamped = false;
  Clock::time_point first;
  std::uint64_t bytes = 0;
};

// Set up once, on the first call, and shared by the benchmarks that run in this process. The raw
// pointer stays usable because the host takes over the device and keeps it. An engine that does
// not start ends the whole program, as nothing could be measured through it.
StampAudio* StartEngine() {
  static StampAudio* audio = [] {
    ::setenv("ZELTRA_ROOT", ZELTRA_DATA_ROOT, 1);
    ::setenv("ZELTRA_WINDIR", ZELTRA_DATA_ROOT "/windows", 1);
    host::ResetPathCache();
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    auto backend = std::make_unique<StampAudio>();
    StampAudio* raw = backend.get();
    // Installed before the engine starts, so that its sound goes to this device.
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
    // The time ends at the first block's stamp, not at the return of EngineSpeak, so the rest of
    // the call is waited for but not counted.
    state.SetIterationTime(std::chrono::duration<double>(audio->first - start).count());
  }
}
BENCHMARK(BM_MbrolaKeyToFirstImage)->UseManualTime()->Unit(benchmark::kMillisecond);

// What running mbrola once per text costs: a text of 10 ms of silence,
// from reset_MBR to the last sample.
void BM_MbrolaRunPerText(benchmark::State& state) {
  StartEngine();
  const mbrola::MbrolaLibrary& m = mbrola::Mbrola();
  // Ample room: 10 ms at 16000 samples a second is 160 samples.
  short buffer[16000];
  for (auto _ : state) {
    m.reset_MBR();
    m.write_MBR("_ 10\r\n");
    // Tells mbrola that no more input follows, so that it gives out the last samples too.
    m.flush_MBR();
    // Zero means that no samples are left and a negative answer is an error; either ends the loop.
    // The samples themselves are dropped.
    while (m.read_MBR(buffer, 16000) > 0) {
    }
  }
}
BENCHMARK(BM_MbrolaRunPerText)->Unit(benchmark::kMillisecond);

// A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `seconds` is the sum over all iterations, `speech` the length of one run. Ten iterations taking
// 2 s in all for 50 s of speech give 1000 * 2 / 10 / 50 = 4 ms per second of speech. With no
// speech the ratio is left out rather than divided by zero.
void Report(benchmark::State& state, double seconds, double speech) {
  state.counters["speech_s"] = speech;
  if (speech > 0 && state.iterations() > 0)
    state.counters["ms_per_speech_s"] = 1000 * seconds / static_cast<double>(state.iterations()) / speech;
}

void BM_Speak150InProcess(benchmark::State& state) {
  StampAudio* audio = StartEngine();
  // Our engine is given the text in code page 1252; espeak-ng below gets the same file as UTF-8.
  const std::string text = host::Utf8ToCp1252(ReadText(std::string(ZELTRA_BENCH_TEXTS) + "/texto_150.txt"));
  double seconds = 0;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    // Cleared for each run, so the count kept after the loop is that of the last run alone.
    audio->bytes = 0;
    const auto start = Clock::now();
    engines::EngineSpeak(text);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
    bytes = audio->bytes;
  }
  // At 32000 bytes a second, 1,600,000 bytes count as 50 s of speech.
  Report(state, seconds, static_cast<double>(bytes) / 32000.0);
}
BENCHMARK(BM_Speak150InProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The callback is a plain function without state of its own, so its count is kept here and cleared
// before each run.
std::uint64_t gEspeakSamples = 0;
int CountEspeak(short*, int n, espeak_EVENT*) {
  gEspeakSamples += static_cast<std::uint64_t>(n);
  // Zero asks espeak-ng to go on; one would break off the synthesis.
  return 0;
}

void BM_EspeakLibMbBr4(benchmark::State& state) {
  // Static, because the benchmark library may call this function several times while it settles
  // the number of iterations. The answer is the sample rate, or negative on failure, and the last
  // option makes a failure come back here instead of ending the process.
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0 || espeak_SetVoiceByName("mb-br4") != EE_OK) {
    state.SkipWithError("espeak-ng has no mb-br4 voice");
    return;
  }
  espeak_SetSynthCallback(CountEspeak);
  const std::string text = ReadText(std::string(ZELTRA_BENCH_TEXTS) + "/texto_150.txt");
  double seconds = 0;
  std::uint64_t samples = 0;
  for (auto _ : state) {
    gEspeakSamples = 0;
    const auto start = Clock::now();
    // In synchronous mode the call returns once the callback has had all the samples, so the clock
    // around it covers the whole synthesis. The size includes the closing null.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
    samples = gEspeakSamples;
  }
  Report(state, seconds, static_cast<double>(samples) / rate);
}
BENCHMARK(BM_EspeakLibMbBr4)->UseManualTime()->Unit(benchmark::kMillisecond);

// Relies on a plain 44-byte WAV header and on a little-endian machine, as the rate is copied byte
// for byte. The data length comes from the file's size: 1,600,044 bytes at 32000 a second are 50
// s. A rate of zero answers 0, which makes Report leave out its ratio.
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
    // Waits for the shell and the program it runs, so process start, loading of the voice and
    // writing of the file are all in the figure.
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
  }
  // Measured once, after the loop, since each iteration writes to the same path.
  Report(state, seconds, SecondsOfSpeech(wav));
}

const std::string kText = std::string(ZELTRA_BENCH_TEXTS) + "/texto_150.txt";
// The folder alone; each benchmark adds a file name of its own, so the two outputs do not
// overwrite each other.
const std::string kOut = std::filesystem::temp_directory_path().string();

void BM_Say150ThroughMbrola(benchmark::State& state) {
  const std::string wav = kOut + "/zeltra-bench-mbrola.wav";
  RunWriting(state,
             std::string(ZELTRA_SAY) + " --engine mbrola -w " + wav + " -f " + kText + " >/dev/null", wav);
}
// The work is done in a child process, whose processor time is not this one's, so the wall clock
// set by hand is what counts.
BENCHMARK(BM_Say150ThroughMbrola)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EspeakMbBr4(benchmark::State& state) {
  const std::string wav = kOut + "/zeltra-bench-espeak-br4.wav";
  RunWriting(state, "espeak-ng -v mb-br4 -w " + wav + " -f " + kText + " >/dev/null 2>&1", wav);
}
BENCHMARK(BM_EspeakMbBr4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
