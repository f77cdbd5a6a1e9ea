// Stand-ins for text speaking and the date and time speech, linked into the
// line editor and review tests only while the real ones are not in the
// tree. Signs are named from their recordings, as the real route does for
// every sign that is not punctuation; words and numbers say nothing here,
// so no test relies on how they sound.
#include <string_view>

#include "numbers/date_time_speech.h"
#include "speech/speech_core.h"
#include "speech/text_speaking.h"

#ifndef QUILED_STANDIN_TEXT_SPEAKING
#define QUILED_STANDIN_TEXT_SPEAKING 0
#endif
#ifndef QUILED_STANDIN_DATE_TIME
#define QUILED_STANDIN_DATE_TIME 0
#endif

#if QUILED_STANDIN_TEXT_SPEAKING
namespace speech {
void SpeechStartup(int, std::string_view) {}
void SpeechShutdown() {}
void SpeakText(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool letterOrDigit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                               (u >= 'a' && u <= 'z') || u >= 128;
    if (!letterOrDigit && u != ' ') SpeakCharacter(u);
  }
}
}  // namespace speech
#endif

#if QUILED_STANDIN_DATE_TIME
namespace numbers {
void SpeakDate() {}
void SpeakTime() {}
}  // namespace numbers
#endif
