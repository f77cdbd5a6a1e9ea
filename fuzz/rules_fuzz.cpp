// The rule file reader on arbitrary text, then the translator driven by the
// rules it made: never a read outside the word, never a rule that fails to
// advance.
#include <cstdint>
#include <string>
#include <string_view>

#include "synth/exception_list.h"
#include "synth/letter_rules.h"
#include "synth/translator.h"

namespace {

const char* const kTexts[] = {
    "casa azul", "Quiled é um editor falado.", "cães, pães e irmãs", "guerra qüinqüênio",
    "xyz brrr", "Wagner Yara", "d'água", "a e i o u", "ÀÉÎÕÜ çÇ ñ", "12 de março, às 9:30!",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  synth::ClearExceptionList();
  synth::LoadRulesFromText(text);
  synth::LoadExceptionsFromText("casa=kAza\nele=e^le\n");
  for (const char* t : kTexts) (void)synth::TranslateToPhonemes(t);
  // The rule file's own first line as text, so that the rules meet words
  // their patterns were written for.
  (void)synth::TranslateToPhonemes(text.substr(0, text.find('\n')).substr(0, 300));
  synth::FreeRules();
  return 0;
}
