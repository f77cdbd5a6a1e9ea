// zeltra-say speaking: the host in headless mode, speech started as the
// editor starts it, each text through SpeakText.
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/paths.h"
#include "say_run.h"
#include "speech/config_values.h"
#include "speech/speech_core.h"
#include "speech/text_speaking.h"
#include "synth/synthesizer.h"

namespace say {
namespace {

bool gStarting = false;
std::FILE* gTraceTo = stdout;  // standard error when -w - sends the WAV to standard output

void PrintTrace(std::string_view line) { std::fprintf(gTraceTo, "%s\n", host::Cp1252ToUtf8(line).c_str()); }

// When the synthesizer cannot start, SpeechStartup writes why on the
// console, which has closed by now, and ends the program; a command-line
// tool says it on standard error instead. Runs at exit, so it touches only
// the synthesizer's state, made before the handler was registered.
void ReportFailedStartup() {
  if (!gStarting) return;
  using namespace host::literals;
  std::fprintf(stderr, "zeltra-say: the built-in synthesizer could not start\n"
               "zeltra-say: %s%d\nzeltra-say: %s%s\n",
               host::Cp1252ToUtf8("Erro de inicialização: "_w).c_str(), speech::StartupFailureCode(),
               host::Cp1252ToUtf8("Banco de dados de voz: "_w).c_str(),
               host::Cp1252ToUtf8(synth::SynthDatabaseName()).c_str());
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

}  // namespace

int SpeakTexts(const Options& options, const std::vector<std::string>& texts) {
  if (!host::InitHost(HostFor(options))) return 1;
  OverrideRoute(options.engine);
  gTraceTo = options.waveFile == "-" ? stderr : stdout;
  if (options.trace) synth::SetSynthTrace(&PrintTrace);

  gStarting = true;
  (void)synth::SynthDatabaseName();  // the state the handler reads outlives it
  std::atexit(ReportFailedStartup);
  console::SetExitCode(1);  // the exit SpeechStartup takes when it fails
  speech::SpeechStartup(options.voice, host::ExecutableFolder());
  console::SetExitCode(0);
  gStarting = false;

  if (speech::IsYes(speech::ReadConfigValue("TRADUTOR", "SAPI")) && !speech::ExternalEngineActive()) {
    std::fprintf(stderr, "zeltra-say: the external engine (type %d) did not start; "
                 "the built-in synthesizer speaks instead\n", speech::EngineType());
  }
  for (const std::string& text : texts) speech::SpeakText(text);
  speech::SpeechShutdown();
  std::fflush(stdout);
  host::ShutdownHost();
  return 0;
}

}  // namespace say
