// The SAPI 4 engine against SAPI 4 objects of the test's own, registered in
// front of the host's: what it hands over, the mode it selects, its busy
// answers from the two sinks, silence, and what a failed start releases.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "engines/sapi_engines.h"
#include "host/com.h"
#include "host/host.h"
#include "host/sapi4.h"
#include "support/test_support.h"

namespace {

using namespace host::com;
using namespace host::sapi4;

// The record shared by the fakes and the tests: the fakes write down each call, the tests read it
// and steer the fakes through failSelect. SetUp replaces it whole, so no count carries over to the
// next test.
struct Seen {
  std::vector<std::string> texts;
  std::vector<std::uint32_t> sizes;
  int selected = 0;  // the mode selected, 1-based; 0: none
  int resets = 0;
  std::vector<std::string> attributes;
  bool failSelect = false;
  // Raised by the fakes' constructors and lowered by their destructors, so 0 means that the last
  // reference to each was released.
  int alive = 0;  // fake objects not yet deleted
  // Both sink pointers are borrowed, with no reference held, so a test may call them only while
  // the engine keeps its sinks alive.
  ITTSBufNotifySink* bufferSink = nullptr;
  ITTSNotifySinkA* notifySink = nullptr;
  std::uint32_t unregistered = 0;
};
Seen gSeen;

constexpr int kModes = 3;
// The number goes into data1 and the rest stays zero, so Select can read the position straight
// back from the id.
Guid ModeId(int n) {
  Guid g{};
  g.data1 = static_cast<std::uint32_t>(n);
  return g;
}

class FakeCentral final : public ComObject<ITTSCentralA, ITTSAttributesA> {
 public:
  FakeCentral() { ++gSeen.alive; }
  // The text is copied up to its first zero byte, which says nothing of the length passed; the
  // size is kept apart so a test can check that it counts the zero.
  HResult TextData(std::uint32_t, std::uint32_t, SData text, IUnknown* sink, const Guid&) override {
    gSeen.texts.emplace_back(static_cast<const char*>(text.data));
    gSeen.sizes.push_back(text.size);
    sink->QueryInterface(ITTSBufNotifySink::kIid, reinterpret_cast<void**>(&gSeen.bufferSink));
    gSeen.bufferSink->Release();  // the engine keeps its own
    return S_OK;
  }
  HResult AudioReset() override { return ++gSeen.resets, S_OK; }
  HResult Register(IUnknown* sink, const Guid&, std::uint32_t* key) override {
    sink->QueryInterface(ITTSNotifySinkA::kIid, reinterpret_cast<void**>(&gSeen.notifySink));
    gSeen.notifySink->Release();
    *key = 42;
    return S_OK;
  }
  HResult UnRegister(std::uint32_t key) override { return gSeen.unregistered = key, S_OK; }
  // The getters fail, so a start that succeeds here cannot depend on a value read back.
  HResult PitchGet(std::uint16_t*) override { return E_NOTIMPL; }
  // The parameter has 16 bits, so a pitch of -1 is recorded as 65535.
  HResult PitchSet(std::uint16_t hz) override { return gSeen.attributes.push_back("pitch " + std::to_string(hz)), S_OK; }
  HResult SpeedGet(std::uint32_t*) override { return E_NOTIMPL; }
  HResult SpeedSet(std::uint32_t wpm) override { return gSeen.attributes.push_back("speed " + std::to_string(wpm)), S_OK; }

 private:
  ~FakeCentral() override { --gSeen.alive; }
};

class FakeEnumerator final : public ComObject<ITTSEnumA> {
 public:
  FakeEnumerator() { ++gSeen.alive; }
  // Gives one mode for each call, whatever count is asked, and fills in only its id. The increment
  // comes first, so the ids are 1, 2 and 3; the fourth call answers S_FALSE.
  HResult Next(std::uint32_t, ModeInfoA* mode, std::uint32_t*) override {
    if (position_ == kModes) return S_FALSE;
    mode->modeId = ModeId(++position_);
    return S_OK;
  }
  HResult Reset() override { return position_ = 0, S_OK; }
  // Refuses a null audio object or an id outside 1 to 3, so a start that succeeds proves the
  // engine passed both. The new central goes out with its first reference, which the caller must
  // release.
  HResult Select(const Guid& id, ITTSCentralA** central, IUnknown* audio) override {
    if (gSeen.failSelect || !audio || id.data1 < 1 || id.data1 > kModes) return E_FAIL;
    gSeen.selected = static_cast<int>(id.data1);
    *central = new FakeCentral;
    return S_OK;
  }

 private:
  ~FakeEnumerator() override { --gSeen.alive; }
  int position_ = 0;
};

class Sapi4Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    gSeen = Seen{};
    // QueryInterface takes the caller's reference and Release drops the one from creation. If the
    // interface is refused, that Release deletes the object and alive stays right.
    cookie_ = RegisterClassObject(CLSID_TTSEnumerator, [](const Guid& iid, void** out) {
      auto* e = new FakeEnumerator;
      const HResult hr = e->QueryInterface(iid, out);
      e->Release();
      return hr;
    });
  }
  // Stops the engine before its class is revoked, also after tests that have stopped it
  // themselves, so a second stop must do no harm. Keys left in the queue are read away, since a
  // waiting key would keep the next test's texts from being handed over.
  void TearDown() override {
    engines::Sapi4EngineStop();
    RevokeClassObject(cookie_);
    while (console::KeyPressed()) console::ReadKeyCode();
  }

  testing_support::TempFolder folder;
  std::uint32_t cookie_ = 0;
};

TEST_F(Sapi4Engine, TextsAreTrimmedAndALoneDigitGetsAFullStop) {
  ASSERT_TRUE(engines::Sapi4EngineStart(1, 0, 0, ""));
  // The literal of the last case is split after \x01 because the c and a of casa are hex digits
  // and would be read as part of the escape.
  struct Case {
    std::string text, handed;  // empty: nothing handed over
  } const cases[] = {
      {"7", "7."}, {"  7 ", "7."}, {"77", "77"}, {"a", "a"}, {"   ", ""}, {"", ""},
      {"\t Bom dia\r\n", "Bom dia"}, {std::string("\x01" "casa\x1F", 6), "casa"},
  };
  for (const Case& c : cases) {
    gSeen.texts.clear();
    engines::Sapi4EngineSpeak(c.text);
    // Whole lists are compared, so a blank text must cause no call at all, not a call with an
    // empty text.
    EXPECT_EQ(gSeen.texts, c.handed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handed})
        << "'" << c.text << "'";
  }
  gSeen.sizes.clear();
  engines::Sapi4EngineSpeak("Bom dia");
  EXPECT_EQ(gSeen.sizes, std::vector<std::uint32_t>{8});  // the text and its zero
  // A text too long for the engine's buffer keeps what fits with its zero.
  gSeen.texts.clear();
  // 70000 letters are cut to 63999, which with the zero make 64000 bytes.
  engines::Sapi4EngineSpeak(std::string(70000, 'a'));
  ASSERT_EQ(gSeen.texts.size(), 1u);
  EXPECT_EQ(gSeen.texts[0].size(), 63999u);
  EXPECT_EQ(gSeen.sizes.back(), 64000u);
}

TEST_F(Sapi4Engine, TheVoiceNumberIsThePositionOfTheMode) {
  // Numbers outside the list go to its nearest end: 0 and -5 select mode 1, 4 and 99 select mode
  // 3.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {99, 3}, {-5, 1}};
  for (const auto& [voice, mode] : cases) {
    ASSERT_TRUE(engines::Sapi4EngineStart(voice, 0, 0, "")) << voice;
    EXPECT_EQ(gSeen.selected, mode) << voice;
    engines::Sapi4EngineStop();
  }
}

TEST_F(Sapi4Engine, NothingIsHandedOverWhileAKeyWaits) {
  ASSERT_TRUE(engines::Sapi4EngineStart(1, 0, 0, ""));
  const std::uint8_t key = 'a';
  console::QueueKeyBytes(&key, 1);
  engines::Sapi4EngineSpeak("casa");
  EXPECT_TRUE(gSeen.texts.empty());
}

// The fake never calls the sinks by itself; the test plays the engine's part, so each busy answer
// follows from the notification just before it.
TEST_F(Sapi4Engine, BusyFollowsTheTwoSinks) {
  ASSERT_TRUE(engines::Sapi4EngineStart(1, 0, 0, ""));
  engines::Sapi4EngineSpeak("casa");
  ASSERT_NE(gSeen.bufferSink, nullptr);
  ASSERT_NE(gSeen.notifySink, nullptr);
  EXPECT_FALSE(engines::Sapi4EngineBusy(0));  // handed over, not started yet
  gSeen.bufferSink->TextDataStarted(0);
  gSeen.notifySink->AudioStart(0);
  EXPECT_TRUE(engines::Sapi4EngineBusy(1));
  EXPECT_TRUE(engines::Sapi4EngineBusy(0));
  gSeen.bufferSink->TextDataDone(0, 0);
  EXPECT_FALSE(engines::Sapi4EngineBusy(1));  // the text is done while its sound still plays
  EXPECT_TRUE(engines::Sapi4EngineBusy(0));
  gSeen.notifySink->AudioStop(0);
  EXPECT_FALSE(engines::Sapi4EngineBusy(0));
  // One Done too many: a counter that fell to -1 would be back at 0 after the next Started, and
  // busy would wrongly answer false.
  gSeen.bufferSink->TextDataDone(0, 0);  // never below zero
  gSeen.bufferSink->TextDataStarted(0);
  EXPECT_TRUE(engines::Sapi4EngineBusy(1));
}

TEST_F(Sapi4Engine, SilenceResetsTheEngineOnlyWhileItsAudioIsActive) {
  ASSERT_TRUE(engines::Sapi4EngineStart(1, 0, 0, ""));
  engines::Sapi4EngineSpeak("casa");
  gSeen.bufferSink->TextDataStarted(0);
  engines::Sapi4EngineSilence();  // no audio yet: only the counter is cleared
  EXPECT_EQ(gSeen.resets, 0);
  EXPECT_FALSE(engines::Sapi4EngineBusy(0));
  gSeen.bufferSink->TextDataStarted(0);
  gSeen.notifySink->AudioStart(0);
  // The fake's reset sends no AudioStop, so the idle answer below must come from the silence
  // itself.
  engines::Sapi4EngineSilence();
  EXPECT_EQ(gSeen.resets, 1);
  EXPECT_FALSE(engines::Sapi4EngineBusy(0));
}

// Zero means not given, while -1 counts as given. The list also fixes the order, speed before
// pitch.
TEST_F(Sapi4Engine, SpeedAndPitchAreSetOnlyWhenGiven) {
  struct Case {
    int speed, pitch;
    std::vector<std::string> set;
  } const cases[] = {
      {0, 0, {}}, {180, 0, {"speed 180"}}, {0, 120, {"pitch 120"}}, {200, -1, {"speed 200", "pitch 65535"}}};
  for (const Case& c : cases) {
    gSeen.attributes.clear();
    ASSERT_TRUE(engines::Sapi4EngineStart(1, c.speed, c.pitch, ""));
    EXPECT_EQ(gSeen.attributes, c.set) << c.speed << " " << c.pitch;
    engines::Sapi4EngineStop();
  }
}

TEST_F(Sapi4Engine, AFailedStartReleasesWhatItMadeAndStopReleasesTheRest) {
  // Select fails after the enumerator was made, so alive at 0 shows that the failed start released
  // it.
  gSeen.failSelect = true;
  EXPECT_FALSE(engines::Sapi4EngineStart(1, 0, 0, ""));
  EXPECT_EQ(gSeen.alive, 0);
  engines::Sapi4EngineSpeak("casa");  // no voice: ignored
  EXPECT_TRUE(gSeen.texts.empty());
  gSeen.failSelect = false;
  EXPECT_FALSE(engines::Sapi4EngineStart(1, 0, 0, folder.path() + "/no/such/folder/f.wav"));
  EXPECT_EQ(gSeen.alive, 0);
  ASSERT_TRUE(engines::Sapi4EngineStart(2, 0, 0, folder.path() + "/f.wav"));
  // The enumerator and the central both live on until the stop.
  EXPECT_EQ(gSeen.alive, 2);
  engines::Sapi4EngineStop();
  EXPECT_EQ(gSeen.alive, 0);
  // The key that Register gave out must come back.
  EXPECT_EQ(gSeen.unregistered, 42u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/f.wav"));
  EXPECT_FALSE(engines::Sapi4EngineBusy(0));
}

}  // namespace
