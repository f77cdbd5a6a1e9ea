// Where a voice's speech goes: a stream of its own on the host's audio
// backend (the sound a SAPI voice makes itself, beside the wave player's),
// or a WAV file. The engines write to these through IVoiceAudio; the
// adapters see them as the SAPI audio destination and file stream objects.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/com.h"

namespace host::voice {

class IVoiceAudio : public com::IUnknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("{7A51C0DE-5E11-4A7B-9C30-2D0A1E5B6F01}");
  // Engine thread: 16-bit mono samples at `rate`.
  virtual void Write(const std::int16_t* samples, std::size_t count, std::uint32_t rate) = 0;
  // Any thread: forget everything not yet heard.
  virtual void Reset() = 0;
  // Whether samples written have not all been heard yet.
  virtual bool Playing() = 0;
  // `notice(context)` runs (on any thread) each time the last sample not
  // yet heard has been heard; it must not call the audio object. Null: none.
  virtual void SetHeardNotice(void (*notice)(void*), void* context) = 0;
  // False for a file whose Set or Open has not succeeded: nothing to write to.
  virtual bool Ready() = 0;
};

// The live stream (CLSID_MMAudioDest, and a SAPI 5 voice's own output).
com::HResult CreateLiveAudio(const com::Guid& iid, void** out);
// A WAV file of 16-bit mono samples (CLSID_AudioDestFile, SpFileStream).
com::HResult CreateFileAudio(const com::Guid& iid, void** out);

}  // namespace host::voice
