// The exception list reader on arbitrary text, then the translator putting
// in what it listed: the list stays sorted and the words it names translate.
#include <cstdint>
#include <string>
#include <string_view>

#include "synth/exception_list.h"
#include "synth/letter_rules.h"
#include "synth/translator.h"

namespace {

constexpr std::string_view kRules =
    "(A)=a\n(E)=e\n(I)=i\n(O)=o\n(U)=u\n(S)#=z\n(S)=s\n(C)+=s\n(C)=k\n(L)=l\n(M)=m\n(N)=n\n(R)=r\n(T)=t\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  synth::LoadRulesFromText(kRules);
  synth::LoadExceptionsFromText(text);
  const int count = synth::ExceptionCount();
  if (count < 0 || count > synth::kMaxExceptions) __builtin_trap();
  for (int i = 1; i < count; ++i)
    if (synth::ExceptionAt(i).Word < synth::ExceptionAt(i - 1).Word) __builtin_trap();
  // The listed words themselves, and each with an "s" after it.
  for (int i = 0; i < count && i < 32; ++i) {
    const std::string& w = synth::ExceptionAt(i).Word;
    (void)synth::TranslateToPhonemes(w);
    (void)synth::TranslateToPhonemes(w + "s " + w + "m");
  }
  (void)synth::TranslateToPhonemes("casas elas mesmo sim");
  synth::FreeRules();
  return 0;
}
