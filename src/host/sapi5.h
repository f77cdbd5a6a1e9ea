// The SAPI 5 automation objects of the stand-in, as far as the system's
// SAPI 5 and SAPI 5.4 adapters use them: the voice, its token collection
// and tokens, and the file stream. Text is UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/com.h"
#include "host/sync_event.h"

namespace host::sapi5 {

using com::Guid;
using com::HResult;
using com::MakeGuid;

// SAPI 5: the voices of espeak-ng. SAPI 5.4: speech-dispatcher's voices.
inline constexpr Guid CLSID_SpVoice = MakeGuid("{96749377-3391-11D2-9EE3-00C04F797396}");
inline constexpr Guid CLSID_SpFileStream = MakeGuid("{947812B3-2AE1-4644-BA86-9E90DED7EC91}");
inline constexpr Guid CLSID_SpVoice54 = MakeGuid("{D941651C-44E6-4C17-BADF-C36826FC3424}");
inline constexpr Guid CLSID_SpFileStream54 = MakeGuid("{3346EF73-0E05-4907-81AC-1F3547DA6FFE}");
inline constexpr Guid IID_ISpeechVoiceEvents = MakeGuid("{A372ACD1-3BEF-4BBD-8FFB-CB3E2B416AF8}");

enum : std::int32_t { SVEAllEvents = 33790 };
enum : std::int32_t { SVSFlagsAsync = 1, SVSFPurgeBeforeSpeak = 2, SVSFIsNotXML = 16 };
enum : std::int32_t { SSFMCreateForWrite = 3 };

class ISpeechBaseStream : public com::IDispatch {
 public:
  static constexpr Guid kIid = MakeGuid("{6450336F-7D49-4CED-8097-49D6DEE37294}");

 protected:
  ~ISpeechBaseStream() = default;
};

class ISpeechFileStream : public ISpeechBaseStream {
 public:
  static constexpr Guid kIid = MakeGuid("{AF67F125-AB39-4E93-B4A2-CC2E66E182A7}");
  virtual HResult Open(std::u16string_view fileName, std::int32_t mode, bool doEvents) = 0;
  virtual HResult Close() = 0;

 protected:
  ~ISpeechFileStream() = default;
};

class ISpeechObjectToken : public com::IDispatch {
 public:
  static constexpr Guid kIid = MakeGuid("{C74A3ADC-B727-4500-A84A-B526721C8B8C}");
  virtual HResult get_Id(std::u16string* id) = 0;
  virtual HResult GetDescription(std::int32_t locale, std::u16string* description) = 0;

 protected:
  ~ISpeechObjectToken() = default;
};

class ISpeechObjectTokens : public com::IDispatch {
 public:
  static constexpr Guid kIid = MakeGuid("{9285B776-2E7B-4BC0-B53E-580EB6FA967F}");
  virtual HResult get_Count(std::int32_t* count) = 0;
  virtual HResult Item(std::int32_t index, ISpeechObjectToken** token) = 0;

 protected:
  ~ISpeechObjectTokens() = default;
};

// The voice. It speaks on threads of its own; SpeakCompleteEvent is an
// event handle (WaitForSingleObject) signalled while it has nothing to say.
// Through IDispatch, "Voice" and "AudioOutputStream" can be set by
// reference as well.
class ISpeechVoice : public com::IDispatch {
 public:
  static constexpr Guid kIid = MakeGuid("{269316D8-57BD-11D2-9EEE-00C04F797396}");
  virtual HResult GetVoices(std::u16string_view required, std::u16string_view optional,
                            ISpeechObjectTokens** tokens) = 0;
  virtual HResult putref_Voice(ISpeechObjectToken* token) = 0;
  // -10 (slowest) to 10 (fastest); outside that range E_INVALIDARG.
  virtual HResult put_Rate(std::int32_t rate) = 0;
  virtual HResult get_Rate(std::int32_t* rate) = 0;
  virtual HResult put_EventInterests(std::int32_t interests) = 0;
  virtual HResult putref_AudioOutputStream(ISpeechBaseStream* stream) = 0;
  virtual HResult Speak(std::u16string_view text, std::int32_t flags, std::int32_t* streamNumber) = 0;
  virtual HResult SpeakCompleteEvent(EventHandle* handle) = 0;

 protected:
  ~ISpeechVoice() = default;
};

}  // namespace host::sapi5
