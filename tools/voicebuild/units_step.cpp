// The "units" step: synthesizes every unit of the built-in synthesizer with
// espeak-ng, cuts and levels it so that units join without clicks, and
// writes the sorted index (15-byte records) and the data file.
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "espeak_voice.h"
#include "render.h"
#include "steps.h"
#include "synth/unit_index.h"
#include "unit_list.h"
#include "wav_writer.h"

namespace voicebuild {

namespace {

// Ramps at both ends: a unit starts and stops at the silence value, so the
// next one follows without a step between them.
constexpr std::size_t kEdgeRamp = 40;  // about 3.6 ms at 11025 Hz

void Ramp(std::vector<std::uint8_t>& s) {
  const std::size_t n = std::min(kEdgeRamp, s.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(3.14159265358979 * static_cast<double>(i) / static_cast<double>(n));
    for (std::size_t at : {i, s.size() - 1 - i}) {
      const double centred = (static_cast<double>(s[at]) - 128.0) * g;
      s[at] = static_cast<std::uint8_t>(std::lround(128.0 + centred));
    }
  }
}

// Consonants alone are quieter than the syllables around them.
void Scale(std::vector<std::uint8_t>& s, double gain) {
  for (auto& v : s) v = static_cast<std::uint8_t>(std::lround(128.0 + (static_cast<double>(v) - 128.0) * gain));
}

}  // namespace

int RunUnitsStep(const Options& options) {
  EspeakVoice voice(VoiceSettings{210, 50, 40});
  if (!voice.ok()) {
    std::fprintf(stderr, "voicebuild units: espeak-ng does not start\n");
    return 1;
  }
  std::string index;
  std::vector<std::uint8_t> data;
  int empty = 0;
  for (const UnitSpec& unit : DatabaseUnits()) {
    std::vector<std::uint8_t> samples = FinishSpeech(voice.Synthesize("[[" + unit.phonemes + "]]"));
    if (samples.empty()) {
      ++empty;
      std::fprintf(stderr, "voicebuild units: %s (%s) came out silent\n", unit.name.c_str(), unit.phonemes.c_str());
      continue;
    }
    if (unit.kind == UnitKind::kConsonant) Scale(samples, 0.5);
    if (unit.kind == UnitKind::kMurmur) Scale(samples, 0.6);
    if (samples.size() > 65535) samples.resize(65535);
    Ramp(samples);
    index += synth::EncodeIndexRecord({unit.name, static_cast<std::uint16_t>(samples.size()),
                                       static_cast<std::uint32_t>(data.size())});
    data.insert(data.end(), samples.begin(), samples.end());
  }
  const std::string folder = options.out + "/kopavi/som/difones/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::vector<std::uint8_t> indexBytes(index.begin(), index.end());
  if (!WriteFileAtomically(folder + "DIFONES.IND", indexBytes) || !WriteFileAtomically(folder + "DIFONES.DIF", data)) {
    std::fprintf(stderr, "voicebuild units: cannot write the database in %s\n", folder.c_str());
    return 1;
  }
  return empty == 0 ? 0 : 1;
}

}  // namespace voicebuild
