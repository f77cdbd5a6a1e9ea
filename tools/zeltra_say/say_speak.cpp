// zeltra-say speaking: the host in headless mode, speech started as the
// editor starts it, each text through SpeakText.
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "engines/engine.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/paths.h"
#include "mbrola_engine/control/engine_control.h"
#include "say_run.h"
#include "speech_core/config_values.h"
#include "speech_core/speech_core.h"
#include "speaking/external_route.h"
#include "speaking/text_speaking.h"
#include "synth/synthesizer.h"

namespace say {
namespace {

std::FILE* gTraceTo = stdout;  // standard error when -w - sends the WAV to standard output

void PrintTrace(std::string_view line) { std::fprintf(gTraceTo, "%s\n", host::Cp1252ToUtf8(line).c_str()); }

// Where the editor shows why the synthesizer cannot start on its console, a
// command-line tool says it on standard error: the code, the database and
// the file that failed.
void ReportFailedStartup(const speech::StartupFailure& failure) {
  using namespace host::literals;
  std::fprintf(stderr, "zeltra-say: the built-in synthesizer could not start\n"
               "zeltra-say: %s%d\nzeltra-say: %s%s\nzeltra-say: %s\n",
               host::Cp1252ToUtf8("Erro de inicialização: "_w).c_str(), failure.code,
               host::Cp1252ToUtf8("Banco de dados de voz: "_w).c_str(),
               host::Cp1252ToUtf8(failure.database).c_str(),
               host::Cp1252ToUtf8(host::Describe(failure.file)).c_str());
}

// --engine: the route the ConfigFile would otherwise choose (TRADUTOR/SAPI
// and SERVFALA/TIPOSAPI).
void OverrideRoute(const std::string& engine) {
  if (engine.empty()) return;
  if (engine == "builtin") {
    speech::OverrideConfigValue("TRADUTOR", "SAPI", "N");
    return;
  }
  const char* type = engine == "mbrola" ? "3" : engine == "sapi5" ? "5" : engine == "sapi54" ? "54" : "4";
  speech::OverrideConfigValue("TRADUTOR", "SAPI", "S");
  speech::OverrideConfigValue("SERVFALA", "TIPOSAPI", type);
}

host::HostOptions HostFor(const Options& options) {
  host::HostOptions host;
  host.window = host::WindowBackend::kHeadless;
  host.soundLog = options.soundLog;
  if (!options.waveFile.empty()) {
    host.audio = host::AudioBackend::kFile;
    host.audioFile = options.waveFile;
  } else if (!options.soundLog.empty()) {
    host.audio = host::AudioBackend::kInstant;
  } else {
    host.audio = host::AudioBackend::kSdl;  // sound needs no display
  }
  return host;
}

// -w with a SAPI engine: the engine writes the file itself, through its
// own file output; the wave player's sound (there is none on that route)
// goes nowhere. When the engine cannot start, the built-in voice writes it.
bool EngineWritesTheFile(const Options& options) {
  return !options.waveFile.empty() && speech::IsYes(speech::ReadConfigValue("TRADUTOR", "SAPI")) &&
         speech::ReadWholeNumber("SERVFALA", "TIPOSAPI") != 3;
}

}  // namespace

int SpeakTexts(const Options& options, const std::vector<std::string>& texts) {
  OverrideRoute(options.engine);
  gTraceTo = options.waveFile == "-" ? stderr : stdout;
  const bool engineFile = EngineWritesTheFile(options);
  if (engineFile && options.waveFile == "-") {
    // The system's voices write a file of their own, by name.
    std::fprintf(stderr, "zeltra-say: -w - is for the built-in and MBROLA voices; "
                 "give the system's voices a file name\n");
    return 2;
  }
  host::HostOptions host = HostFor(options);
  if (engineFile) host.audio = host::AudioBackend::kInstant;
  if (!host::InitHost(host)) return 1;
  console::SetQuitHandler([](int exitCode) { std::exit(exitCode); });
  if (engineFile) speech::SetEngineOutputFile(options.waveFile);  // a host path: its bytes travel unchanged
  if (options.trace) synth::SetSynthTrace(&PrintTrace);

  if (!speech::SpeechStartup(options.voice, host::ExecutableFolder())) {
    ReportFailedStartup(speech::LastStartupFailure());
    host::ShutdownHost();
    return 1;
  }

  if (speech::IsYes(speech::ReadConfigValue("TRADUTOR", "SAPI")) && !speech::ExternalEngineActive()) {
    std::fprintf(stderr, "zeltra-say: the external engine (type %d) did not start; "
                 "the built-in synthesizer speaks instead\n", speech::EngineType());
    if (speech::EngineType() == engines::kMbrolaEngine && !mbrola::MbrolaStartFailure().empty())
      std::fprintf(stderr, "zeltra-say: %s\n", mbrola::MbrolaStartFailure().c_str());
    if (engineFile && !host::SendSoundToFile(options.waveFile))
      std::fprintf(stderr, "zeltra-say: cannot write %s\n", options.waveFile.c_str());
  }
  for (const std::string& text : texts) {
    if (!host::AudioFileError().empty()) break;  // the WAV file takes no more
    speech::SpeakText(text);
  }
  speech::SpeechShutdown();
  std::fflush(stdout);
  host::ShutdownHost();
  if (!options.waveFile.empty() && !host::AudioFileError().empty()) {
    std::fprintf(stderr, "zeltra-say: %s: %s\n", options.waveFile.c_str(), host::AudioFileError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace say
