// Voice tokens and their collection, shared by the SAPI 5 voices of both
// voice modules: a token is an identifier and a description.
#pragma once

#include <string>
#include <vector>

#include "host/sapi5.h"

namespace host::sapi5 {

// Presents a list of voices as objects and lets a voice's token and output stream be set by name.
// Tokens keeps plain entries and makes a Token when one is asked for. A late-bound caller takes a
// member's number from VoiceMemberId to InvokeVoiceMember, which asks the generic argument for the
// interface needed and passes it to the voice.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Late-bound access that knows no names.
template <class Base>
class NoNames : public Base {
 public:
  com::HResult GetIDsOfNames(std::u16string_view, com::DispId*) override { return com::DISP_E_UNKNOWNNAME; }
  com::HResult Invoke(com::DispId, std::uint16_t, com::IUnknown*) override { return com::DISP_E_MEMBERNOTFOUND; }

 protected:
  ~NoNames() = default;
};

class Token final : public com::ComObject<NoNames<ISpeechObjectToken>> {
 public:
  Token(std::u16string id, std::u16string description) : id_(std::move(id)), description_(std::move(description)) {}
  com::HResult get_Id(std::u16string* id) override {
    if (!id) return com::E_POINTER;
    *id = id_;
    return com::S_OK;
  }
  com::HResult GetDescription(std::int32_t, std::u16string* description) override {
    if (!description) return com::E_POINTER;
    *description = description_;
    return com::S_OK;
  }

 private:
  std::u16string id_, description_;
};

class Tokens final : public com::ComObject<NoNames<ISpeechObjectTokens>> {
 public:
  struct Entry {
    std::u16string id, description;
  };
  explicit Tokens(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  com::HResult get_Count(std::int32_t* count) override {
    if (!count) return com::E_POINTER;
    *count = static_cast<std::int32_t>(entries_.size());
    return com::S_OK;
  }
  // Each call makes a new Token with its own copies of the strings, so two calls for one index
  // give different objects, and a token does not need the collection to stay alive.
  com::HResult Item(std::int32_t index, ISpeechObjectToken** token) override {
    if (!token) return com::E_POINTER;
    *token = nullptr;
    // With three entries the indexes 0 to 2 are valid; an empty collection refuses every index.
    // The caller's pointer is already null by then.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return com::E_INVALIDARG;
    *token = new Token(entries_[static_cast<std::size_t>(index)].id, entries_[static_cast<std::size_t>(index)].description);
    return com::S_OK;
  }

 private:
  std::vector<Entry> entries_;
};

// The voice's members that late-bound access reaches by name.
enum : com::DispId { kDispVoice = 1, kDispAudioOutputStream = 2 };
// The match is exact, case included, and an unknown name leaves *id as it was.
inline com::HResult VoiceMemberId(std::u16string_view name, com::DispId* id) {
  if (!id) return com::E_POINTER;
  if (name == u"Voice") *id = kDispVoice;
  else if (name == u"AudioOutputStream") *id = kDispAudioOutputStream;
  else return com::DISP_E_UNKNOWNNAME;
  return com::S_OK;
}
// Invoke of a voice: putref of Voice or AudioOutputStream through `voice`.
inline com::HResult InvokeVoiceMember(ISpeechVoice& voice, com::DispId id, std::uint16_t flags,
                                      com::IUnknown* argument) {
  // The flags must equal this one value, so reading a member, calling it or combining flags is
  // refused.
  if (flags != com::DISPATCH_PROPERTYPUTREF) return com::DISP_E_MEMBERNOTFOUND;
  if (id == kDispVoice) {
    ISpeechObjectToken* token = nullptr;
    // A voice cannot be set to null here, while a null output stream is passed on below.
    if (!argument || com::Failed(argument->QueryInterface(ISpeechObjectToken::kIid, reinterpret_cast<void**>(&token))))
      return com::E_INVALIDARG;
    const com::HResult hr = voice.putref_Voice(token);
    // Gives back the reference QueryInterface added, whatever the voice answered; a voice that
    // keeps the token needs a reference of its own.
    token->Release();
    return hr;
  }
  if (id == kDispAudioOutputStream) {
    ISpeechFileStream* stream = nullptr;
    // An argument that is present must be a file stream; with none, stream stays null and there is
    // nothing to release.
    if (argument && com::Failed(argument->QueryInterface(ISpeechFileStream::kIid, reinterpret_cast<void**>(&stream))))
      return com::E_INVALIDARG;
    const com::HResult hr = voice.putref_AudioOutputStream(stream);
    if (stream) stream->Release();
    return hr;
  }
  return com::DISP_E_MEMBERNOTFOUND;
}

}  // namespace host::sapi5
