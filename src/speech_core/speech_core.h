// The speech services' core: recordings, characters, spelling, prompts,
// waiting and stopping, the click and the error beep, in-memory WAV images,
// and the ConfigFile lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace speech {

// A ConfigFile value with the "@" substitution; an empty section is ZELTRA.
std::string ReadConfigValue(std::string_view section, std::string_view key);
// A value that answers ReadConfigValue in place of the ConfigFile's for the
// rest of the run: a tool's command line overriding one setting. Sections
// and keys match without regard to case, as in the file.
void OverrideConfigValue(std::string_view section, std::string_view key, std::string_view value);
void SetSoundFolders(std::string_view programFolder);
const std::string& ProgramFolder();
const std::string& LettersFolder();
const std::string& StartupFolder();
// The start-up folder is the current folder at program load; tools and
// tests that run elsewhere may name another.
void SetStartupFolder(std::string_view folder);

void SpeakCharacter(std::uint8_t code);
void SpellText(std::string_view text);
void PlayPrompt(std::string_view name);
bool PromptExists(std::string_view name);
// The file a prompt name stands for (letters folder for "_" names).
std::string PromptPath(std::string_view name);

bool SpeechBusy();
void WaitPendingSpeech();
void StopSpeech();
// Waits while SpeechBusy, blocking for window messages between polls.
void WaitWhileBusy();
std::uint8_t ReadKeyWithEcho();
void PauseUnlessKey(int milliseconds);
std::string UpperCaseText(std::string_view text);
void Click();
void ErrorBeep();

inline constexpr int kWaveHeaderSize = 44;
void MakeWaveHeader(std::uint8_t* image, std::int32_t length, std::int32_t rate,
                    std::int32_t bits, std::int32_t channels);
// Plays an image of 44 + its data-size bytes and waits.
void PlayImageAndWait(const std::uint8_t* image);
// The same for an image whose size the caller knows; nothing past `size`
// bytes is read, whatever the header says.
void PlayImageAndWait(const std::uint8_t* image, std::uint32_t size);

// An external engine speaking in place of the built-in voice. The text
// speaking side attaches the engine it started and detaches it when it
// stops; while one is attached, SpeechBusy asks it too and StopSpeech
// silences it.
struct ExternalVoice {
  bool (*busy)() = nullptr;      // still speaking: EngineBusy(0)
  void (*silence)() = nullptr;   // stop at once: EngineSilence
};
void AttachExternalVoice(const ExternalVoice& voice);
void DetachExternalVoice();
bool ExternalEngineActive();

// A text handed to an engine: the next recording waits for it to end
// (WaitPendingSpeech). Pending from the start, so the first recording waits
// for whatever the program's start left playing.
void MarkSpeechPending();
bool SpeechPending();

// A text spoken a piece at a time begins; StopRequested then tells whether
// StopSpeech came since, so that the rest is dropped.
void BeginStoppableText();
bool StopRequested();

inline constexpr std::uint32_t kSpeechStoppedMessage = 1024 + 99;  // 1123

}  // namespace speech
