// CoCreateInstance over the classes the host provides, and the apartment
// queue that brings objects' callbacks to the program's thread.
//
// The voices live in modules of their own (lib/zeltra/ beside the
// executable), loaded the first time one of their classes is created: a
// program that speaks with the built-in voice never loads espeak-ng or
// speech-dispatcher's library. A program that links a module's code in
// (its tests do) uses that instead.
#include "host/com.h"

#include <dlfcn.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/cp1252.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/sapi4.h"
#include "host/sapi5.h"
#include "host/sapi5_tokens.h"
#include "host/clock.h"
#include "host/sound_log.h"
#include "host/sync_event.h"
#include "host/voice_audio.h"

extern "C" {
using CreateObjectFn = host::com::HResult (*)(const host::com::Guid& clsid, const host::com::Guid& iid,
                                               void** out);
}

namespace host::com {
namespace {

// What the voice modules call back in the host: named here so that every
// program that can load them links these in (and exports them).
[[gnu::used]] const void* const kCalledByTheVoices[] = {
    reinterpret_cast<const void*>(&voice::CreateLiveAudio),
    reinterpret_cast<const void*>(&PostToApartment),
    reinterpret_cast<const void*>(&CreateEvent),
    reinterpret_cast<const void*>(&SetEvent),
    reinterpret_cast<const void*>(&ResetEvent),
    reinterpret_cast<const void*>(&CloseHandle),
    reinterpret_cast<const void*>(&Cp1252ToUtf8),
    reinterpret_cast<const void*>(&LogSound),
    reinterpret_cast<const void*>(&sapi5::Utf8ToUtf16),
    reinterpret_cast<const void*>(&sapi5::Utf16ToUtf8),
    reinterpret_cast<const void*>(&TickMs),
    reinterpret_cast<const void*>(&Utf8ToCp1252),
};

struct VoiceModule {
  const char* file;
  const char* entry;
};
constexpr VoiceModule kEspeak = {"zeltra_espeak.so", "zeltra_espeak_create_object"};
constexpr VoiceModule kSpeechd = {"zeltra_speechd.so", "zeltra_speechd_create_object"};

CreateObjectFn EntryOf(const VoiceModule& module) {
  if (void* here = dlsym(RTLD_DEFAULT, module.entry)) return reinterpret_cast<CreateObjectFn>(here);
  static std::mutex loading;
  std::lock_guard<std::mutex> lock(loading);
  const std::string path = ExecutableFolder() + "/../lib/zeltra/" + module.file;
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // the loader keeps it once loaded
  if (!h) return nullptr;
  return reinterpret_cast<CreateObjectFn>(dlsym(h, module.entry));
}

HResult FromModule(const VoiceModule& module, const Guid& clsid, const Guid& iid, void** out) {
  const CreateObjectFn create = EntryOf(module);
  return create ? create(clsid, iid, out) : REGDB_E_CLASSNOTREG;
}

// Posted to the thread (no window) when a call is queued.
constexpr std::uint32_t kApartmentMessage = 0x8000 + 0x5A4;

struct Registered {
  std::uint32_t cookie;
  Guid clsid;
  ClassFactory create;
};
std::mutex gClassesMutex;
std::vector<Registered> gClasses;
std::uint32_t gNextCookie = 1;

ClassFactory RegisteredFactory(const Guid& clsid) {
  std::lock_guard<std::mutex> lock(gClassesMutex);
  for (auto it = gClasses.rbegin(); it != gClasses.rend(); ++it)
    if (it->clsid == clsid) return it->create;
  return nullptr;
}

// Calls still queued when the program ends are not run; the queue is never
// destroyed, so what they hold stays reachable rather than lost.
std::mutex gApartmentMutex;
std::deque<std::pair<ApartmentCall, void*>>& Apartment() {
  static auto* calls = new std::deque<std::pair<ApartmentCall, void*>>;
  return *calls;
}

}  // namespace

HResult CoCreateInstance(const Guid& clsid, IUnknown* outer, std::uint32_t context, const Guid& iid,
                         void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if ((context & CLSCTX_ALL) == 0) return E_INVALIDARG;
  if (const ClassFactory create = RegisteredFactory(clsid)) return create(iid, out);
  if (clsid == sapi4::CLSID_MMAudioDest) return voice::CreateLiveAudio(iid, out);
  if (clsid == sapi4::CLSID_AudioDestFile || clsid == sapi5::CLSID_SpFileStream)
    return voice::CreateFileAudio(iid, out);
  if (clsid == sapi4::CLSID_TTSEnumerator || clsid == sapi5::CLSID_SpVoice)
    return FromModule(kEspeak, clsid, iid, out);
  if (clsid == sapi5::CLSID_SpVoice54) return FromModule(kSpeechd, clsid, iid, out);
  // speech-dispatcher writes no files: SAPI 5.4 has no file stream.
  return REGDB_E_CLASSNOTREG;
}

std::uint32_t RegisterClassObject(const Guid& clsid, ClassFactory create) {
  std::lock_guard<std::mutex> lock(gClassesMutex);
  gClasses.push_back({gNextCookie, clsid, create});
  return gNextCookie++;
}

void RevokeClassObject(std::uint32_t cookie) {
  std::lock_guard<std::mutex> lock(gClassesMutex);
  std::erase_if(gClasses, [&](const Registered& r) { return r.cookie == cookie; });
}

void PostToApartment(ApartmentCall call, void* argument) {
  {
    std::lock_guard<std::mutex> lock(gApartmentMutex);
    Apartment().emplace_back(call, argument);
  }
  PostMessage(0, kApartmentMessage, 0, 0);
}

void RunApartmentCalls() {
  for (;;) {
    std::pair<ApartmentCall, void*> next;
    {
      std::lock_guard<std::mutex> lock(gApartmentMutex);
      if (Apartment().empty()) return;
      next = Apartment().front();
      Apartment().pop_front();
    }
    next.first(next.second);
  }
}

bool IsApartmentMessage(std::uint32_t message) { return message == kApartmentMessage; }

std::u16string WideFromAnsi(std::string_view cp1252) {
  std::u16string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) {
    const auto b = static_cast<unsigned char>(c);
    const char32_t cp = CodePointFromCp1252(b);
    out += static_cast<char16_t>(cp != 0 || b == 0 ? cp : b);
  }
  return out;
}

std::string AnsiFromWide(std::u16string_view utf16, char replacement) {
  std::string out;
  out.reserve(utf16.size());
  for (char16_t c : utf16) {
    int b = Cp1252FromCodePoint(c);
    if (b < 0 && c >= 0x80 && c < 0xA0 && CodePointFromCp1252(static_cast<unsigned char>(c)) == 0) b = c;
    out += b < 0 ? replacement : static_cast<char>(b);
  }
  return out;
}

}  // namespace host::com
