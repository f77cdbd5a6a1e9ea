// The SAPI 5.4 voice over speech-dispatcher (libspeechd): its tokens are
// the voices of the user's running speech-dispatcher, Brazilian Portuguese
// first; it speaks through that server, knows a text has ended from the
// server's end and cancel notices, and purges with a cancel. The server
// writes no files, so the voice takes no output stream. Part of the
// speech-dispatcher module.
#include <libspeechd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "host/cp1252_letters.h"
#include "host/sapi5_tokens.h"
#include "host/sync_event.h"

namespace host::speechd {
namespace {

using com::HResult;
using namespace sapi5;

constexpr std::u16string_view kTokenPrefix = u"speech-dispatcher/";
// How long a spoken blank may take before a purge gives up waiting for it.
constexpr std::uint32_t kSyncWaitMs = 2000;

std::string Lower(std::string s) {
  for (char& c : s) c = AsciiLower(c);
  std::replace(s.begin(), s.end(), '_', '-');
  return s;
}

struct VoiceEntry {
  std::string name, language;
};

class Voice;
// The server's notices come on libspeechd's own thread, without a word of
// which connection they are for: the voices alive are looked up here.
std::mutex gVoicesMutex;
std::set<Voice*> gVoices;

class Voice final : public com::ComObject<ISpeechVoice> {
 public:
  explicit Voice(SPDConnection* connection) : connection_(connection), complete_(CreateEvent(true, true)) {
    connection_->callback_end = &Voice::Ended;
    connection_->callback_cancel = &Voice::Ended;
    spd_set_notification_on(connection_, SPD_END);
    spd_set_notification_on(connection_, SPD_CANCEL);
    std::lock_guard<std::mutex> lock(gVoicesMutex);
    gVoices.insert(this);
  }

  HResult GetIDsOfNames(std::u16string_view name, com::DispId* id) override { return VoiceMemberId(name, id); }
  HResult Invoke(com::DispId id, std::uint16_t flags, com::IUnknown* argument) override {
    return InvokeVoiceMember(*this, id, flags, argument);
  }

  HResult GetVoices(std::u16string_view, std::u16string_view, ISpeechObjectTokens** tokens) override {
    if (!tokens) return com::E_POINTER;
    ListVoices();
    std::vector<Tokens::Entry> entries;
    for (const VoiceEntry& v : voices_)
      entries.push_back({std::u16string(kTokenPrefix) + Utf8ToUtf16(v.name),
                         Utf8ToUtf16(v.name + " (" + v.language + ")")});
    *tokens = new Tokens(std::move(entries));
    return com::S_OK;
  }

  HResult putref_Voice(ISpeechObjectToken* token) override {
    std::u16string id;
    if (!token || com::Failed(token->get_Id(&id)) || !id.starts_with(kTokenPrefix)) return com::E_INVALIDARG;
    const std::string name = Utf16ToUtf8(id.substr(kTokenPrefix.size()));
    if (voices_.empty()) ListVoices();
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const VoiceEntry& v) { return v.name == name; });
    if (it == voices_.end()) return com::E_INVALIDARG;
    // The language first: setting it chooses a voice of its own.
    if (!it->language.empty() && spd_set_language(connection_, it->language.c_str()) != 0) return com::E_FAIL;
    return spd_set_synthesis_voice(connection_, name.c_str()) == 0 ? com::S_OK : com::E_FAIL;
  }

  // speech-dispatcher's rate runs from -100 to 100.
  HResult put_Rate(std::int32_t rate) override {
    if (rate < -10 || rate > 10) return com::E_INVALIDARG;
    if (spd_set_voice_rate(connection_, rate * 10) != 0) return com::E_FAIL;
    rate_ = rate;
    return com::S_OK;
  }
  HResult get_Rate(std::int32_t* rate) override {
    if (!rate) return com::E_POINTER;
    *rate = rate_;
    return com::S_OK;
  }

  HResult put_EventInterests(std::int32_t interests) override {
    interests_ = interests;
    return com::S_OK;
  }

  HResult putref_AudioOutputStream(ISpeechBaseStream* stream) override {
    return stream ? com::E_NOTIMPL : com::S_OK;  // the server's sound goes where the server sends it
  }

  HResult Speak(std::u16string_view text, std::int32_t flags, std::int32_t* streamNumber) override {
    constexpr std::int32_t kKnown = SVSFlagsAsync | SVSFPurgeBeforeSpeak | SVSFIsNotXML;
    if (flags & ~kKnown) return com::E_INVALIDARG;
    if (flags & SVSFPurgeBeforeSpeak) {
      spd_cancel(connection_);
      std::lock_guard<std::mutex> lock(mutex_);
      speaking_.clear();
      if (saying_ == 0) SetEvent(complete_);
    }
    {
      // Not set while the message is on its way.
      std::lock_guard<std::mutex> lock(mutex_);
      ++saying_;
      ResetEvent(complete_);
    }
    // No lock across the call: libspeechd's thread brings its answer and
    // may first have to deliver an end notice, which takes the lock.
    const int id = spd_say(connection_, SPD_TEXT, Utf16ToUtf8(text).c_str());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --saying_;
      if (id >= 0 && !endedEarly_.erase(static_cast<std::size_t>(id))) speaking_.insert(static_cast<std::size_t>(id));
      if (speaking_.empty() && saying_ == 0) SetEvent(complete_);
    }
    if (id < 0) return com::E_FAIL;
    if (streamNumber) *streamNumber = id;
    if (!(flags & SVSFlagsAsync)) WaitForSingleObject(complete_, kSyncWaitMs);
    return com::S_OK;
  }

  HResult SpeakCompleteEvent(EventHandle* handle) override {
    if (!handle) return com::E_POINTER;
    *handle = complete_;
    return com::S_OK;
  }

 private:
  ~Voice() override {
    {
      std::lock_guard<std::mutex> lock(gVoicesMutex);
      gVoices.erase(this);
    }
    spd_close(connection_);
    CloseHandle(complete_);
  }

  void ListVoices() {
    voices_.clear();
    SPDVoice** list = spd_list_synthesis_voices(connection_);
    for (int i = 0; list && list[i]; ++i)
      if (list[i]->name) voices_.push_back({list[i]->name, list[i]->language ? list[i]->language : ""});
    if (list) free_spd_voices(list);
    auto rank = [](const VoiceEntry& v) {
      const std::string l = Lower(v.language);
      if (l == "pt-br") return 0;
      return l.starts_with("pt") ? 1 : 2;
    };
    std::stable_sort(voices_.begin(), voices_.end(),
                     [&](const VoiceEntry& a, const VoiceEntry& b) { return rank(a) < rank(b); });
  }

  static void Ended(std::size_t message, std::size_t, SPDNotificationType) {
    std::lock_guard<std::mutex> lock(gVoicesMutex);
    for (Voice* v : gVoices) v->MessageEnded(message);
  }

  void MessageEnded(std::size_t message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!speaking_.erase(message)) {
      // Ended before spd_say returned its number (or not ours): a few kept.
      if (endedEarly_.size() >= 64) endedEarly_.erase(endedEarly_.begin());
      endedEarly_.insert(message);
      return;
    }
    if (speaking_.empty() && saying_ == 0) SetEvent(complete_);
  }

  SPDConnection* connection_;
  EventHandle complete_;
  std::mutex mutex_;
  std::set<std::size_t> speaking_;  // messages said and not yet ended
  std::set<std::size_t> endedEarly_;
  int saying_ = 0;                  // spd_say calls not yet returned
  std::vector<VoiceEntry> voices_;
  std::int32_t rate_ = 0;
  std::int32_t interests_ = 0;
};

// Whether a server takes connections on the socket. Asked first, since
// libspeechd keeps a little memory of every connection it fails to make.
bool Listening(const char* path) {
  if (!path) return false;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path, sizeof addr.sun_path - 1);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(s);
  return ok;
}

}  // namespace

// A voice speaking through the running server; none when it cannot be
// reached. The server is not started for us: it is the user's.
HResult CreateVoice(const Guid& iid, void** out) {
  // The address is taken here ($SPEECHD_ADDRESS, else the default) and
  // handed over, so that libspeechd keeps nothing of it when the server
  // cannot be reached.
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  free(error);
  error = nullptr;
  if (!address) return com::E_FAIL;
  if (address->method == SPD_METHOD_UNIX_SOCKET && !Listening(address->unix_socket_name)) {
    SPDConnectionAddress__free(address);
    return com::E_FAIL;
  }
  SPDConnection* c = spd_open2("quiled", "main", nullptr, SPD_MODE_THREADED, address, 0, &error);
  SPDConnectionAddress__free(address);
  free(error);
  if (!c) return com::E_FAIL;
  auto* v = new Voice(c);
  const HResult hr = v->QueryInterface(iid, out);
  v->Release();
  return hr;
}

}  // namespace host::speechd

extern "C" host::com::HResult zeltra_speechd_create_object(const host::com::Guid& clsid,
                                                           const host::com::Guid& iid, void** out) {
  if (clsid == host::sapi5::CLSID_SpVoice54) return host::speechd::CreateVoice(iid, out);
  return host::com::REGDB_E_CLASSNOTREG;
}
