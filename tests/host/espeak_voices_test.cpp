// The SAPI 4 and SAPI 5 stand-ins over the real libespeak-ng: the voices
// listed, speech written to a WAV file and measured, the notifications and
// the completion event, speed, pitch and rate, and silencing.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "host/backend.h"
#include "host/com.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/sapi4.h"
#include "host/sapi5.h"
#include "support/test_support.h"
#include "zeltra_say/wave_file.h"

namespace {

using namespace host::com;
using namespace host::sapi4;
using namespace host::sapi5;

// Pumps the thread's messages until `done` holds; false after a minute.
template <class F>
bool PumpUntil(F done) {
  // The steady clock keeps a change of the system time from stretching or cutting the wait.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < limit) {
    host::Message m;
    while (host::PeekMessage(m, 0, true)) host::DispatchMessage(m);
    // Asked only once the queue is empty, so even a condition that holds from the start gets one
    // full round of pumping.
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Asks for interface T by its own kIid, which is what makes the cast from void* valid. The caller
// owns the reference and must Release it. A failure is recorded without stopping the test, so
// callers check the pointer before using it.
template <class T>
T* Create(const Guid& clsid) {
  void* out = nullptr;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, T::kIid, &out), S_OK);
  return static_cast<T*>(out);
}

// Loudness as the root mean square of 16-bit samples: a wave swinging between 500 and -500 gives
// 500, and no samples give 0. The sample width is not checked here, so the caller must know that
// the file holds 16-bit sound.
double Rms(const say_test::WaveFile& w) {
  double sum = 0;
  const std::size_t n = w.samples.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    // Two bytes per sample, so sample i starts at byte 2 * i. The cast brings back the sign:
    // 0xFFFF becomes -1.
    const auto v = static_cast<std::int16_t>(say_test::Le(w.samples, 2 * i, 2));
    sum += double(v) * v;
  }
  return n ? std::sqrt(sum / double(n)) : 0;
}

// What the two SAPI 4 sinks heard, in order.
std::vector<std::string> gHeard;

// Hears what concerns the whole engine. The comma expressions log first and then yield S_OK.
// Attribute and mouth callbacks are answered but not logged, so they cannot upset a comparison
// with the exact list. gHeard has no lock, which relies on the calls arriving on the thread that
// pumps.
class Notify final : public ComObject<ITTSNotifySinkA> {
 public:
  HResult AttribChanged(std::uint32_t) override { return S_OK; }
  HResult AudioStart(std::uint64_t) override { return gHeard.push_back("audio start"), S_OK; }
  HResult AudioStop(std::uint64_t) override { return gHeard.push_back("audio stop"), S_OK; }
  HResult Visual(std::uint64_t, char, char, std::uint32_t, void*) override { return S_OK; }
};

// Hears what concerns one text, and is handed over with each TextData. It logs into the same list
// as Notify, so the order between text and audio events can be compared.
class Buffer final : public ComObject<ITTSBufNotifySink> {
 public:
  HResult TextDataDone(std::uint64_t, std::uint32_t) override { return gHeard.push_back("done"), S_OK; }
  HResult TextDataStarted(std::uint64_t) override { return gHeard.push_back("started"), S_OK; }
  HResult BookMark(std::uint64_t, std::uint32_t) override { return S_OK; }
  HResult WordPosition(std::uint64_t, std::uint32_t) override { return S_OK; }
};

// Shared ground for the voice tests: a temporary folder for the WAV files and helpers that build,
// feed and drain a SAPI 4 engine. gHeard is global, so SetUp empties it or one test would see the
// events of another. The helpers record failures with EXPECT and carry on, and Central may return
// null.
class EspeakVoices : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    gHeard.clear();
  }

  // A central object of the first mode speaking into `audio`, with both sinks.
  ITTSCentralA* Central(IUnknown* audio) {
    ITTSEnumA* e = Create<ITTSEnumA>(CLSID_TTSEnumerator);
    if (!e) return nullptr;
    ModeInfoA mode;
    // The first Next after creation yields the Brazilian Portuguese mode, as the mode test checks.
    EXPECT_EQ(e->Next(1, &mode, nullptr), S_OK);
    ITTSCentralA* c = nullptr;
    EXPECT_EQ(e->Select(mode.modeId, &c, audio), S_OK);
    e->Release();
    if (c) {
      auto* n = new Notify;
      EXPECT_EQ(c->Register(n, ITTSNotifySinkA::kIid, &key), S_OK);
      // Gives up the creator's reference, so from here on the registration is what keeps the sink
      // alive.
      n->Release();
    }
    return c;
  }

  // The caller owns the returned reference. Flush has to come before the file is read back.
  IAudioFile* WaveFile(const std::string& name) {
    auto* f = Create<IAudioFile>(CLSID_AudioDestFile);
    EXPECT_EQ(f->Set(WideFromAnsi(folder.path() + "/" + name), 1), S_OK);
    return f;
  }

  // Hands over one text without waiting for it to be spoken; progress shows up in gHeard while
  // messages are pumped. The size includes the closing zero, so "Bom dia" goes in as 8 bytes.
  void Say(ITTSCentralA* c, const std::string& text) {
    auto* b = new Buffer;
    EXPECT_EQ(c->TextData(CHARSET_TEXT, 0, SData{text.c_str(), static_cast<std::uint32_t>(text.size() + 1)}, b,
                          ITTSBufNotifySink::kIid),
              S_OK);
    b->Release();
  }

  // Searches the whole list, so an entry left by an earlier text also counts. Clear gHeard before
  // waiting for the next text.
  static bool Heard(const std::string& what) {
    return std::find(gHeard.begin(), gHeard.end(), what) != gHeard.end();
  }

  // The whole text spoken into a WAV file with the given speed and pitch.
  say_test::WaveFile Spoken(const std::string& text, std::uint32_t speed, std::uint16_t pitch) {
    // A new name for each call, spoken0.wav, then spoken1.wav, so that two results being compared
    // do not share a file.
    const std::string name = "spoken" + std::to_string(files++) + ".wav";
    IAudioFile* f = WaveFile(name);
    ITTSCentralA* c = Central(f);
    void* a = nullptr;
    EXPECT_EQ(c->QueryInterface(ITTSAttributesA::kIid, &a), S_OK);
    // Set before the text is handed over, so that the whole text is spoken with these values.
    static_cast<ITTSAttributesA*>(a)->SpeedSet(speed);
    static_cast<ITTSAttributesA*>(a)->PitchSet(pitch);
    static_cast<ITTSAttributesA*>(a)->Release();
    gHeard.clear();
    Say(c, text);
    // Waits for the end of the audio before flushing, or the file could be read with part of the
    // speech still to come.
    EXPECT_TRUE(PumpUntil([] { return Heard("audio stop"); }));
    f->Flush();
    c->Release();
    f->Release();
    return say_test::ReadWave(folder.path() + "/" + name);
  }

  testing_support::TempFolder folder;
  // Filled by Register and needed for UnRegister. A further call of Central overwrites it.
  std::uint32_t key = 0;
  int files = 0;
};

TEST_F(EspeakVoices, Sapi4ModesAreEspeaksVoicesBrazilianPortugueseFirst) {
  ITTSEnumA* e = Create<ITTSEnumA>(CLSID_TTSEnumerator);
  ASSERT_NE(e, nullptr);
  ModeInfoA first;
  ASSERT_EQ(e->Next(1, &first, nullptr), S_OK);
  EXPECT_STREQ(first.modeName, "Portuguese (Brazil)");
  EXPECT_EQ(first.language.languageId, 0x0416);
  ModeInfoA second;
  ASSERT_EQ(e->Next(1, &second, nullptr), S_OK);
  EXPECT_EQ(second.language.languageId, 0x0816);  // Portugal's next
  EXPECT_NE(first.modeId, second.modeId);
  // Counts the two modes already fetched.
  int count = 2;
  ModeInfoA m;
  while (e->Next(1, &m, nullptr) == S_OK) ++count;
  EXPECT_GT(count, 50);
  // Past the end Next fills nothing: the record keeps the last mode.
  const ModeInfoA last = m;
  // Starts at 7 so that the 0 expected below has to be written by Next.
  std::uint32_t fetched = 7;
  EXPECT_EQ(e->Next(1, &m, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(m.modeId, last.modeId);
  e->Reset();
  ASSERT_EQ(e->Next(1, &m, nullptr), S_OK);
  EXPECT_EQ(m.modeId, first.modeId);
  ITTSCentralA* c = nullptr;
  EXPECT_EQ(e->Select(Guid{}, &c, nullptr), E_INVALIDARG);  // no such mode
  e->Release();
}

TEST_F(EspeakVoices, Sapi4WritesAWaveFileAndNotifiesOnlyWhileMessagesArePumped) {
  IAudioFile* f = WaveFile("bom.wav");
  ITTSCentralA* c = Central(f);
  ASSERT_NE(c, nullptr);
  Say(c, "Bom dia");
  // Gives the engine time to produce something while nobody pumps; checked at once, an empty list
  // would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(gHeard.empty());  // nothing reaches the sinks until the program pumps
  ASSERT_TRUE(PumpUntil([] { return Heard("audio stop"); }));
  // Compares the full list, so a repeated or extra event fails as well as a missing one.
  EXPECT_EQ(gHeard, (std::vector<std::string>{"started", "audio start", "done", "audio stop"}));
  EXPECT_EQ(f->Flush(), S_OK);
  const auto w = say_test::ReadWave(folder.path() + "/bom.wav");
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.rate, 22050u);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.dataBytes, w.samples.size());
  // Wide bounds for two words: a quarter of a second is about 11 KB at 22050 samples of two bytes.
  EXPECT_GT(w.Seconds(), 0.25);
  EXPECT_LT(w.Seconds(), 2.0);
  EXPECT_GT(Rms(w), 500.0);  // speech, not silence
  EXPECT_EQ(c->UnRegister(key), S_OK);
  // The first call used up the key, so the same key is now refused.
  EXPECT_EQ(c->UnRegister(key), E_INVALIDARG);
  c->Release();
  f->Release();
}

TEST_F(EspeakVoices, Sapi4SpeedAndPitchSpanEspeaksRanges) {
  IAudioFile* f = WaveFile("attributes.wav");
  ITTSCentralA* c = Central(f);
  // Released before the engine is used, so the engine has to hold a reference of its own to its
  // destination.
  f->Release();
  ASSERT_NE(c, nullptr);
  void* p = nullptr;
  ASSERT_EQ(c->QueryInterface(ITTSAttributesA::kIid, &p), S_OK);
  auto* a = static_cast<ITTSAttributesA*>(p);
  // Values outside 80 to 450 are pulled to the nearer end, not refused: 10 reads back as 80 and
  // 100000 as 450.
  struct Case {
    std::uint32_t set, speed;
  } const speeds[] = {{10, 80}, {80, 80}, {200, 200}, {450, 450}, {100000, 450}};
  for (const auto& s : speeds) {
    a->SpeedSet(s.set);
    // No case expects 0, so a SpeedGet that wrote nothing would fail.
    std::uint32_t got = 0;
    a->SpeedGet(&got);
    EXPECT_EQ(got, s.speed) << s.set;
  }
  // The same clamping for pitch, between 60 and 240, tried up to 65535, the largest value the type
  // holds.
  struct PitchCase {
    std::uint16_t set, pitch;
  } const pitches[] = {{0, 60}, {60, 60}, {150, 150}, {240, 240}, {65535, 240}};
  for (const auto& s : pitches) {
    a->PitchSet(s.set);
    std::uint16_t got = 0;
    a->PitchGet(&got);
    EXPECT_EQ(got, s.pitch) << s.set;
  }
  a->Release();
  c->Release();
  const auto slow = Spoken("Bom dia a todos", 80, 150);
  const auto fast = Spoken("Bom dia a todos", 450, 150);
  // The speeds differ about 5.6 times (450 / 80). Asking for a factor of 2 leaves room for parts
  // of the speech that do not shrink in step.
  EXPECT_GT(slow.Seconds(), 2 * fast.Seconds());
  // Text and speed are equal, so a difference in the samples can only come from the pitch.
  EXPECT_NE(Spoken("Bom dia", 175, 60).samples, Spoken("Bom dia", 175, 240).samples);
}

// On a device that plays until it is reset, the text could never end.
TEST_F(EspeakVoices, Sapi4AudioResetDropsEverythingAndEndsEachText) {
  auto owned = std::make_unique<testing_support::UntilResetAudio>();
  // Taken before ownership moves to the host. The pointer is good only until another backend is
  // installed, so it is not used after that.
  testing_support::UntilResetAudio* device = owned.get();
  host::internal::SetAudioBackend(std::move(owned));
  auto* live = Create<IAudioMultiMediaDevice>(CLSID_MMAudioDest);
  ITTSCentralA* c = Central(live);
  ASSERT_NE(c, nullptr);
  Say(c, "Bom dia");
  Say(c, "Boa noite");
  ASSERT_TRUE(PumpUntil([] { return Heard("audio start"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // One round of pumping, so that the missing "audio stop" below is not merely one still waiting
  // for delivery.
  PumpUntil([] { return true; });
  EXPECT_FALSE(Heard("audio stop"));  // its sound is still playing
  EXPECT_EQ(c->AudioReset(), S_OK);
  EXPECT_TRUE(device->WasReset());
  // Two texts were handed over, so two "done" events are due although neither sound could run to
  // its end.
  ASSERT_TRUE(PumpUntil([] { return Heard("audio stop") && std::count(gHeard.begin(), gHeard.end(), "done") == 2; }));
  EXPECT_EQ(std::count(gHeard.begin(), gHeard.end(), "started"), 2);
  // The engine speaks again after a reset.
  gHeard.clear();
  Say(c, "Olá");
  EXPECT_TRUE(PumpUntil([] { return Heard("audio stop"); }));
  c->Release();
  live->Release();
  // The backend is shared by the whole process, so later tests need the instant one back. The
  // objects that use the device are released first.
  host::internal::SetAudioBackend(host::internal::MakeInstantAudio());
}

TEST_F(EspeakVoices, Sapi5TokensRateAndFileOutput) {
  ISpeechVoice* v = Create<ISpeechVoice>(CLSID_SpVoice);
  ASSERT_NE(v, nullptr);
  ISpeechObjectTokens* tokens = nullptr;
  ASSERT_EQ(v->GetVoices(u"", u"", &tokens), S_OK);
  std::int32_t count = 0;
  tokens->get_Count(&count);
  EXPECT_GT(count, 50);
  ISpeechObjectToken* token = nullptr;
  ASSERT_EQ(tokens->Item(0, &token), S_OK);
  std::u16string description;
  token->GetDescription(0, &description);
  EXPECT_EQ(description, u"Portuguese (Brazil)");
  EXPECT_EQ(v->putref_Voice(token), S_OK);
  token->Release();
  ISpeechObjectToken* none = nullptr;
  // Items count from 0, so count is the first index past the end.
  EXPECT_EQ(tokens->Item(count, &none), E_INVALIDARG);
  tokens->Release();

  EXPECT_EQ(v->put_Rate(11), E_INVALIDARG);
  EXPECT_EQ(v->put_Rate(-11), E_INVALIDARG);
  // Starts at 9 so that the 0 below has to come from get_Rate.
  std::int32_t rate = 9;
  v->get_Rate(&rate);
  EXPECT_EQ(rate, 0);  // a refused rate leaves the rate as it was

  host::EventHandle done = 0;
  ASSERT_EQ(v->SpeakCompleteEvent(&done), S_OK);
  EXPECT_EQ(host::WaitForSingleObject(done, 0), host::WAIT_OBJECT_0);  // idle: signalled

  double seconds[2] = {};
  const std::int32_t rates[2] = {-10, 10};
  for (int i = 0; i < 2; ++i) {
    ISpeechFileStream* s = Create<ISpeechFileStream>(CLSID_SpFileStream);
    const std::string path = folder.path() + "/rate" + std::to_string(i) + ".wav";
    ASSERT_EQ(s->Open(WideFromAnsi(path), SSFMCreateForWrite, true), S_OK);
    ASSERT_EQ(v->putref_AudioOutputStream(s), S_OK);
    ASSERT_EQ(v->put_Rate(rates[i]), S_OK);
    ASSERT_EQ(v->Speak(u"Bom dia a todos", SVSFlagsAsync | SVSFIsNotXML, nullptr), S_OK);
    // The event was already signalled while the voice was idle, so this wait means something only
    // because Speak clears it before returning.
    EXPECT_EQ(host::WaitForSingleObject(done, 60000), host::WAIT_OBJECT_0);
    // Closed before the file is read back; the next round gives the voice a new stream.
    s->Close();
    s->Release();
    const auto w = say_test::ReadWave(path);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_GT(Rms(w), 500.0);
    seconds[i] = w.Seconds();
  }
  EXPECT_GT(seconds[0], 2 * seconds[1]);  // -10 is slow, 10 fast
  EXPECT_EQ(v->Speak(u"x", 4, nullptr), E_INVALIDARG);  // a file name to read: not taken
  v->Release();
}

TEST_F(EspeakVoices, Sapi5PurgeSilencesAtOnceAndSignalsCompletion) {
  auto owned = std::make_unique<testing_support::UntilResetAudio>();
  testing_support::UntilResetAudio* device = owned.get();
  host::internal::SetAudioBackend(std::move(owned));
  ISpeechVoice* v = Create<ISpeechVoice>(CLSID_SpVoice);
  ASSERT_NE(v, nullptr);
  host::EventHandle done = 0;
  v->SpeakCompleteEvent(&done);
  ASSERT_EQ(v->Speak(u"Bom dia", SVSFlagsAsync | SVSFIsNotXML, nullptr), S_OK);
  // This device plays until it is reset, so the wait has to run out its 100 ms.
  EXPECT_EQ(host::WaitForSingleObject(done, 100), host::WAIT_TIMEOUT);  // its sound still plays
  ASSERT_EQ(v->Speak(u" ", SVSFPurgeBeforeSpeak, nullptr), S_OK);  // returns when the blank is spoken
  EXPECT_TRUE(device->WasReset());
  // No waiting time is needed: the purging call was synchronous, so the event must be set by now.
  EXPECT_EQ(host::WaitForSingleObject(done, 0), host::WAIT_OBJECT_0);
  v->Release();
  host::internal::SetAudioBackend(host::internal::MakeInstantAudio());
}

TEST_F(EspeakVoices, Sapi5SetsItsStreamByName) {
  ISpeechVoice* v = Create<ISpeechVoice>(CLSID_SpVoice);
  ASSERT_NE(v, nullptr);
  ISpeechFileStream* s = Create<ISpeechFileStream>(CLSID_SpFileStream);
  const std::string path = folder.path() + "/byname.wav";
  ASSERT_EQ(s->Open(WideFromAnsi(path), SSFMCreateForWrite, true), S_OK);
  DispId id = 0;
  // The late-bound way, as a script would do it: look up the number for the name, then set the
  // property through it. The value is an object, hence PROPERTYPUTREF.
  ASSERT_EQ(v->GetIDsOfNames(u"AudioOutputStream", &id), S_OK);
  ASSERT_EQ(v->Invoke(id, DISPATCH_PROPERTYPUTREF, s), S_OK);
  EXPECT_EQ(v->GetIDsOfNames(u"Volume", &id), DISP_E_UNKNOWNNAME);
  ASSERT_EQ(v->Speak(u"Bom dia", SVSFIsNotXML, nullptr), S_OK);  // synchronous: written when it returns
  s->Close();
  const auto w = say_test::ReadWave(path);
  ASSERT_TRUE(w.ok);
  EXPECT_GT(w.Seconds(), 0.25);
  s->Release();
  v->Release();
}

TEST_F(EspeakVoices, CreationAnswersAsComDoes) {
  // Starts as a junk pointer, so the null expected below shows that a failed creation clears the
  // result.
  void* out = reinterpret_cast<void*>(1);
  IUnknown* outer = Create<ISpeechVoice>(CLSID_SpVoice);
  // A non-null outer object asks for aggregation, which is refused even for a class that can be
  // created.
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, outer, CLSCTX_ALL, ISpeechVoice::kIid, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  outer->Release();
  EXPECT_EQ(CoCreateInstance(MakeGuid("{12345678-1234-1234-1234-123456789ABC}"), nullptr, CLSCTX_ALL,
                             IID_IUnknown, &out),
            REGDB_E_CLASSNOTREG);
  // speech-dispatcher writes no files: SAPI 5.4 has no file stream.
  EXPECT_EQ(CoCreateInstance(CLSID_SpFileStream54, nullptr, CLSCTX_ALL, ISpeechFileStream::kIid, &out),
            REGDB_E_CLASSNOTREG);
  // The class exists but lacks this interface, which is a different answer from an unknown class.
  EXPECT_EQ(CoCreateInstance(CLSID_MMAudioDest, nullptr, CLSCTX_ALL, IAudioFile::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  // This factory only refuses, so seeing its code come back proves that a registered factory is
  // asked ahead of the built-in class. Until it is revoked, each creation of this voice class
  // would fail.
  const std::uint32_t cookie = RegisterClassObject(CLSID_SpVoice, [](const Guid&, void**) { return E_ACCESSDENIED; });
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, ISpeechVoice::kIid, &out), E_ACCESSDENIED);
  RevokeClassObject(cookie);
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, ISpeechVoice::kIid, &out), S_OK);
  static_cast<ISpeechVoice*>(out)->Release();
}

TEST_F(EspeakVoices, TextCrossesTheWideInterfacesWithEveryByteKept) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string wide = WideFromAnsi(all);
  // The text starts at byte 1, so byte b sits at index b - 1.
  EXPECT_EQ(wide[0xE7 - 1], u'ç');
  EXPECT_EQ(wide[0x80 - 1], u'€');
  // Includes bytes the code page leaves undefined, such as 0x81, which Cp1252ToUtf8 would replace.
  // Here they have to come back unchanged.
  EXPECT_EQ(AnsiFromWide(wide), all);
  EXPECT_EQ(AnsiFromWide(u"日本"), "??");
}

}  // namespace
