// The SAPI 4 text-to-speech objects of the stand-in, as far as the
// system's SAPI 4 adapter uses them: the voice-mode enumerator, the
// central object of a selected mode with its attributes, the two audio
// destinations, and the two notification sinks a client implements.
// Text is handed over in the ANSI forms (Windows-1252).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/com.h"

namespace host::sapi4 {

using com::Guid;
using com::HResult;
using com::MakeGuid;

inline constexpr Guid CLSID_MMAudioDest = MakeGuid("{CB96B400-C743-11CD-80E5-00AA003E4B50}");
inline constexpr Guid CLSID_AudioDestFile = MakeGuid("{D4623720-E4B9-11CF-8D56-00A0C9034A7E}");
inline constexpr Guid CLSID_TTSEnumerator = MakeGuid("{D67C0280-C743-11CD-80E5-00AA003E4B50}");

inline constexpr int kNameLength = 262;

struct Language {
  std::uint16_t languageId = 0;  // 0x0416: Portuguese (Brazil)
  char dialect[kNameLength] = {};
};

enum : std::uint16_t { GENDER_NEUTRAL = 0, GENDER_FEMALE = 1, GENDER_MALE = 2 };

// The ANSI mode-information record that Next fills.
struct ModeInfoA {
  Guid engineId;
  char manufacturer[kNameLength] = {};
  char product[kNameLength] = {};
  Guid modeId;
  char modeName[kNameLength] = {};
  Language language;
  char speaker[kNameLength] = {};
  char style[kNameLength] = {};
  std::uint16_t gender = GENDER_NEUTRAL;
  std::uint16_t age = 0;
  std::uint32_t features = 0;
  std::uint32_t interfaces = 0;
  std::uint32_t engineFeatures = 0;
};

struct SData {
  const void* data = nullptr;
  std::uint32_t size = 0;
};

enum : std::uint32_t { CHARSET_TEXT = 0 };  // plain 8-bit text

class IAudioMultiMediaDevice : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{B68AD320-C743-11CD-80E5-00AA003E4B50}");
  // The sound device of the host; only device 0 (the default) exists.
  virtual HResult DeviceNumGet(std::uint32_t* device) = 0;
  virtual HResult DeviceNumSet(std::uint32_t device) = 0;

 protected:
  ~IAudioMultiMediaDevice() = default;
};

class IAudioFile : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{FD7C2320-3D6D-11B9-C000-FED6CBA3B1A9}");
  // Opens the WAV file the engine's speech goes to; flags 1 creates it.
  virtual HResult Set(std::u16string_view fileName, std::uint32_t flags) = 0;
  // Writes everything spoken so far and completes the file.
  virtual HResult Flush() = 0;

 protected:
  ~IAudioFile() = default;
};

class ITTSNotifySinkA : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{05EB6C6F-DBAB-11CD-B3CA-00AA0047BA4F}");
  virtual HResult AttribChanged(std::uint32_t attribute) = 0;
  virtual HResult AudioStart(std::uint64_t timeStamp) = 0;
  virtual HResult AudioStop(std::uint64_t timeStamp) = 0;
  virtual HResult Visual(std::uint64_t timeStamp, char ipaPhoneme, char enginePhoneme,
                         std::uint32_t hints, void* mouth) = 0;

 protected:
  ~ITTSNotifySinkA() = default;
};

class ITTSBufNotifySink : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{E4963D40-C743-11CD-80E5-00AA003E4B50}");
  virtual HResult TextDataDone(std::uint64_t timeStamp, std::uint32_t flags) = 0;
  virtual HResult TextDataStarted(std::uint64_t timeStamp) = 0;
  virtual HResult BookMark(std::uint64_t timeStamp, std::uint32_t mark) = 0;
  virtual HResult WordPosition(std::uint64_t timeStamp, std::uint32_t byteOffset) = 0;

 protected:
  ~ITTSBufNotifySink() = default;
};

// The engine's speed is in words per minute and its pitch in hertz; values
// outside the mode's range are brought into it.
class ITTSAttributesA : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{0FD6E2A1-E77D-11CD-B3CA-00AA0047BA4F}");
  virtual HResult PitchGet(std::uint16_t* hertz) = 0;
  virtual HResult PitchSet(std::uint16_t hertz) = 0;
  virtual HResult SpeedGet(std::uint32_t* wordsPerMinute) = 0;
  virtual HResult SpeedSet(std::uint32_t wordsPerMinute) = 0;

 protected:
  ~ITTSAttributesA() = default;
};

// The speaking object of a selected mode. Its notifications arrive on the
// program's thread while it pumps window messages.
class ITTSCentralA : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{05EB6C6A-DBAB-11CD-B3CA-00AA0047BA4F}");
  // Queues a text and returns; the buffer sink hears when it starts and ends.
  virtual HResult TextData(std::uint32_t charset, std::uint32_t flags, SData text,
                           com::IUnknown* bufferSink, const Guid& sinkIid) = 0;
  // Drops every queued text and stops the sound at once.
  virtual HResult AudioReset() = 0;
  virtual HResult Register(com::IUnknown* notifySink, const Guid& sinkIid, std::uint32_t* key) = 0;
  virtual HResult UnRegister(std::uint32_t key) = 0;

 protected:
  ~ITTSCentralA() = default;
};

class ITTSEnumA : public com::IUnknown {
 public:
  static constexpr Guid kIid = MakeGuid("{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F}");
  // Fills up to `count` records with the next modes; S_FALSE when fewer
  // were left (the records beyond them are not touched).
  virtual HResult Next(std::uint32_t count, ModeInfoA* modes, std::uint32_t* fetched) = 0;
  virtual HResult Reset() = 0;
  // The central object of a mode, speaking to `audio` (an audio
  // destination object).
  virtual HResult Select(const Guid& modeId, ITTSCentralA** central, com::IUnknown* audio) = 0;

 protected:
  ~ITTSEnumA() = default;
};

}  // namespace host::sapi4
