// zeltra-say: speaks a text through the built-in route (translator,
// diphone synthesizer, wave player), as a user trying the voice would.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/wave_player.h"
#include "host/cp1252.h"
#include "host/files.h"
#include "host/host.h"
#include "say_options.h"
#include "speech/speech_core.h"
#include "synth/synthesizer.h"
#include "synth/translator.h"

namespace {

void PrintTrace(std::string_view line) {
  const std::string text = host::Cp1252ToUtf8(line);
  std::printf("%s\n", text.c_str());
}

int Number(std::string_view section, const std::string& key) {
  const std::string v = speech::ReadConfigValue(section, key);
  return std::atoi(v.c_str());
}

bool YesNo(const std::string& key) {
  const std::string v = speech::ReadConfigValue("SINTETIZADOR", key);
  return !v.empty() && v[0] != 'N' && v[0] != 'n';
}

// The voice keys of SINTETIZADOR for voice n, as the text speaking reads them.
void ApplyVoice(int n) {
  const std::string s = std::to_string(n);
  synth::SetSynthDatabaseName(speech::ReadConfigValue("SINTETIZADOR", "DIFONES" + s));
  synth::SynthSetVoice(Number("SINTETIZADOR", "CORTEFON" + s), Number("SINTETIZADOR", "SOBRAFON" + s),
                       Number("SINTETIZADOR", "INTERPAL" + s));
  audio::SetCompressMono(YesNo("CORTAFALA" + s));
  audio::SetFastRate(YesNo("RAPIDINHO" + s));
}

void Speak(const std::string& cp1252Text, bool trace) {
  const std::string phonemes = synth::TranslateToPhonemes(cp1252Text);
  if (trace) PrintTrace("phonemes " + phonemes);
  synth::SynthSpeak(phonemes, false);
}

}  // namespace

int main(int argc, char** argv) {
  say::Options opt;
  std::string error;
  if (!say::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "zeltra-say: %s\n%s", error.c_str(), say::kUsage);
    return 2;
  }
  if (opt.engine != "builtin" || opt.lines) {
    std::fprintf(stderr, "zeltra-say: only the built-in synthesizer speaks in this build\n");
    return 2;
  }

  host::HostOptions host;
  host.window = host::WindowBackend::kHeadless;
  host.soundLog = opt.soundLog;
  if (!opt.waveFile.empty()) {
    host.audio = host::AudioBackend::kFile;
    host.audioFile = opt.waveFile;
  } else if (!opt.soundLog.empty() || !host::HasDisplay()) {
    host.audio = host::AudioBackend::kInstant;
  } else {
    host.audio = host::AudioBackend::kSdl;
  }
  if (!host::InitHost(host)) return 1;

  int voice = opt.voice > 0 ? opt.voice : Number("TRADUTOR", "VELOCIDADE");
  if (voice < 1 || voice > 5) voice = 3;
  ApplyVoice(voice);
  if (opt.trace) synth::SetSynthTrace(&PrintTrace);
  const std::int32_t code = synth::SynthStartup();
  if (code != 0) {
    using namespace host::literals;
    std::fprintf(stderr, "%s%d\n%s%s\n", host::Cp1252ToUtf8("Erro de inicialização: "_w).c_str(), code,
                 host::Cp1252ToUtf8("Banco de dados de voz: "_w).c_str(),
                 host::Cp1252ToUtf8(synth::SynthDatabaseName()).c_str());
    synth::SynthShutdown();
    host::ShutdownHost();
    return 1;
  }

  if (!opt.textFile.empty()) {
    const auto text = host::ReadWholeFile(opt.textFile);
    if (!text) {
      std::fprintf(stderr, "zeltra-say: cannot read %s\n", opt.textFile.c_str());
      synth::SynthShutdown();
      host::ShutdownHost();
      return 1;
    }
    // A file that is not valid UTF-8 is taken as Windows-1252, as the editor takes it.
    const std::string cp1252 = host::IsValidUtf8(*text) ? host::Utf8ToCp1252(*text) : *text;
    std::size_t start = 0;
    while (start < cp1252.size()) {
      std::size_t end = cp1252.find('\n', start);
      if (end == std::string::npos) end = cp1252.size();
      std::string line = cp1252.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Speak(line, opt.trace);
      start = end + 1;
    }
  } else {
    for (const auto& t : opt.texts) Speak(host::Utf8ToCp1252(t), opt.trace);
  }
  speech::WaitWhileBusy();
  synth::SynthShutdown();
  host::ShutdownHost();
  return 0;
}
