// The MBROLA engine's data files on arbitrary bytes: the first byte picks
// the rule file, one of the three lists or the prosody file, the rest is
// the file. Each loads within its limits, every prosody fault names a line
// of the file, and a sentence then goes through the front end with what
// was loaded.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "mbrola_engine/abbreviations.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/exceptions.h"
#include "mbrola_engine/front_end.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/prosody.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = "/tmp/zeltra-fuzz-mbrola-" + std::to_string(::getpid());
  return path;
}

void Write(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) __builtin_trap();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) __builtin_trap();
  std::fclose(f);
}

void LoadProsodyChecked(const std::string& file, std::string_view text) {
  const mbrola::ProsodyLoad load = mbrola::LoadProsody(file);
  if (!load.result && load.faults.empty()) __builtin_trap();
  const auto lines = static_cast<int>(mbrola::SplitLines(text).size());
  for (const host::LoadFailure& f : load.faults)
    if (f.line < 0 || f.line > lines) __builtin_trap();
  const mbrola::ProsodyConfig& p = mbrola::Prosody();
  if (p.durations.size() > mbrola::kMaxDurations || p.keyWords.size() > mbrola::kMaxKeyWords ||
      p.patterns.size() > mbrola::kMaxPatterns)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& file = ScratchFile();
  Write(file, text);
  mbrola::ResetLoadedLists();
  switch (data[0] % 5) {
    case 0:
      if (!mbrola::LoadPhonemeRules(file)) __builtin_trap();
      break;
    case 1:
      if (!mbrola::LoadExceptions(file) || mbrola::ExceptionCount() > mbrola::kMaxExceptions) __builtin_trap();
      break;
    case 2:
      if (!mbrola::LoadAbbreviations(file) || mbrola::AbbreviationCount() > mbrola::kMaxAbbreviations)
        __builtin_trap();
      break;
    case 3:
      if (!mbrola::LoadDiphoneList(file)) __builtin_trap();
      break;
    default:
      LoadProsodyChecked(file, text);
      break;
  }
  (void)mbrola::MbrolaLinesFor("Sr. Silva, são 12 casas às 9:30!");
  ::unlink(file.c_str());
  return 0;
}
