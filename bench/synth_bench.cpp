// Speed of the built-in route against espeak-ng in the same run: start-up
// with the shipped files, and synthesis time per second of speech for the
// same Portuguese text of some 150 words.
#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>

#include <cstdlib>
#include <string>

#include "host/cp1252.h"
#include "host/host.h"
#include "host/paths.h"
#include "synth/sound_block.h"
#include "synth/synthesizer.h"
#include "synth/translator.h"

namespace {

constexpr const char* kText =
    "O editor fala cada tecla que a pessoa digita e lê a linha inteira quando ela muda de linha. "
    "A voz vem de um sintetizador pequeno que junta pedaços de som gravados antes, um para cada "
    "sílaba da língua portuguesa. As regras transformam as letras em fonemas e marcam a sílaba "
    "mais forte de cada palavra. Quando uma palavra foge das regras, uma lista de exceções diz "
    "como ela deve soar. O programa guarda o texto em linhas curtas, procura palavras, ordena a "
    "lista e salva o arquivo no fim do trabalho. Tudo acontece sem tela, porque quem usa o editor "
    "escuta o que faz. Os números, as datas e as horas também são ditos com calma, e a pessoa pode "
    "mudar a velocidade da fala a qualquer momento. Assim o trabalho com textos fica simples, "
    "rápido e agradável para todos os que não enxergam a tela do computador.";

std::uint64_t gSamples = 0;  // samples the synthesizer made in this run

void CountBlock(const std::uint8_t*, std::uint32_t size) { gSamples += size - 44; }

// The shipped data root of the build tree, unless the caller names another,
// with its own default configuration.
void UseShippedData() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!std::getenv("ZELTRA_ROOT")) ::setenv("ZELTRA_ROOT", ZELTRA_DATA_ROOT, 1);
  host::InitHostForTests();
  host::ResetPathCache();
  synth::SetSynthDatabaseName("DIFONES");
  synth::SetBlockPlayer(&CountBlock);
}

void BM_SynthStartup(benchmark::State& state) {
  UseShippedData();
  for (auto _ : state) {
    if (synth::SynthStartup().code != 0) {
      state.SkipWithError("the shipped unit database or rule files are missing");
      break;
    }
    synth::SynthShutdown();
  }
}
BENCHMARK(BM_SynthStartup)->Unit(benchmark::kMillisecond);

// Translation and synthesis of the text; "speech_s" is the speech made per
// pass and "per_speech_second" the time it took for each second of it.
void BM_BuiltinSpeak(benchmark::State& state) {
  UseShippedData();
  if (synth::SynthStartup().code != 0) {
    state.SkipWithError("the shipped unit database or rule files are missing");
    return;
  }
  const std::string text = host::Utf8ToCp1252(kText);
  std::uint64_t samples = 0;
  for (auto _ : state) {
    gSamples = 0;
    synth::SynthSpeak(synth::TranslateToPhonemes(text), false);
    samples = gSamples;
  }
  synth::SynthShutdown();
  const double seconds = static_cast<double>(samples) / 11025.0;
  state.counters["speech_s"] = seconds;
  state.counters["per_speech_second"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuiltinSpeak)->Unit(benchmark::kMillisecond);

std::uint64_t gEspeakSamples = 0;
int CountEspeak(short*, int n, espeak_EVENT*) {
  gEspeakSamples += static_cast<std::uint64_t>(n);
  return 0;
}

void BM_EspeakSpeak(benchmark::State& state) {
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0 || espeak_SetVoiceByName("pt-br") != EE_OK) {
    state.SkipWithError("espeak-ng does not start");
    return;
  }
  espeak_SetSynthCallback(CountEspeak);
  const std::string text = kText;
  std::uint64_t samples = 0;
  for (auto _ : state) {
    gEspeakSamples = 0;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    samples = gEspeakSamples;
  }
  const double seconds = static_cast<double>(samples) / rate;
  state.counters["speech_s"] = seconds;
  state.counters["per_speech_second"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EspeakSpeak)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
