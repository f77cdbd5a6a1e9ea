// An installation of the built-in synthesizer in the scratch folder: a
// ZELTRA.INI that points at letters and diphone folders there, a few rules,
// and a unit database the caller writes.
#pragma once

#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "host/host.h"
#include "host/paths.h"
#include "support/wav_builder.h"
#include "synth/sound_block.h"
#include "synth/synthesizer.h"
#include "synth/unit_index.h"

namespace fuzz_support {

inline void SynthSandbox() {
  host::InitHostForTests();
  const std::string& root = Scratch();
  ::setenv("ZELTRA_WINDIR", root.c_str(), 1);
  host::ResetPathCache();
  WriteFile("ZELTRA.INI", "[TRADUTOR]\r\ndirLetras=" + root + "/letras\r\nDIRDIFONES=" + root + "/difones\r\n");
  WriteFile("difones/regras.rgr", "(A)=a\n(C)+= s\n(C)= k\n(S)= s\n(Z)= z\n");
  WriteFile("difones/portug.exc", "ele=e^le\n");
  WriteFile("letras/_97.wav", testing_support::Wav(std::string(200, 'a')));
  WriteFile("letras/_44.wav", testing_support::Wav(std::string(50, ',')));
  synth::SetSynthDatabaseName("FUZZ");
  synth::SetBlockPlayer(&TouchImage);
}

inline void WriteDatabase(std::string_view index, std::string_view data) {
  WriteFile("difones/FUZZ.IND", index);
  WriteFile("difones/FUZZ.DIF", data);
}

}  // namespace fuzz_support
