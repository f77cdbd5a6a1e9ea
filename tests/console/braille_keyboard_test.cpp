// Braille chords in modes 1 and 2.
#include "console/braille_keyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/magnifier.h"
#include "host/backend.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/sound_log.h"

namespace {

// Presses every key of a chord, then lets them go in the same order; returns
// what was typed.
std::string Chord(const std::vector<int>& keys) {
  for (int k : keys) console::BrailleKeyDown(k);
  std::string typed;
  for (int k : keys) {
    const auto up = console::BrailleKeyRelease(k, false);
    EXPECT_TRUE(up.consumed);
    if (up.character >= 0) typed.push_back(static_cast<char>(up.character));
  }
  return typed;
}

// Several chords in turn.
std::string Chords(const std::vector<std::vector<int>>& chords) {
  std::string typed;
  for (const auto& c : chords) typed += Chord(c);
  return typed;
}

class BrailleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    console::SetBrailleMode(0);
    console::ResetBrailleChord();
  }
};

TEST_F(BrailleTest, ModeOneLetters) {
  console::SetBrailleMode(1);
  EXPECT_EQ(Chord({'F', 'D'}), "b");
  EXPECT_EQ(Chord({'F', 'J'}), "c");
  EXPECT_EQ(Chord({'F', 'J', 'K'}), "d");
  EXPECT_EQ(Chord({host::VK_SPACE, 'F'}), "\x01");  // Ctrl+A
  EXPECT_EQ(Chord({host::VK_SPACE}), " ");
  EXPECT_EQ(Chord({'A'}), " ");  // a letter that is not a chord key
  EXPECT_EQ(Chord({'S', 'J'}), "\xED");  // í
}

TEST_F(BrailleTest, CharacterOnlyWhenTheLastKeyIsReleased) {
  console::SetBrailleMode(1);
  console::BrailleKeyDown('F');
  console::BrailleKeyDown('D');
  EXPECT_EQ(console::BrailleKeyRelease('F', false).character, -1);
  EXPECT_EQ(console::BrailleKeyRelease('D', false).character, 'b');
}

TEST_F(BrailleTest, OtherKeysAndCtrlArePassedOn) {
  console::SetBrailleMode(1);
  EXPECT_FALSE(console::BrailleKeyRelease(host::VK_RETURN, false).consumed);
  EXPECT_FALSE(console::BrailleKeyRelease('F', true).consumed);
}

TEST_F(BrailleTest, ModeTwoSigns) {
  console::SetBrailleMode(2);
  EXPECT_EQ(Chords({{'S', 'J', 'K', 'L'}, {'F'}}), "1");  // number sign, then a
  EXPECT_EQ(Chord({'D', 'J', 'K'}), "0");                 // j in number mode
  EXPECT_EQ(Chords({{'K'}, {'F'}}), "~a");                // "~" ends number mode
  console::ResetBrailleChord();
  EXPECT_EQ(Chords({{'J', 'L'}, {'F'}, {'F'}}), "Aa");    // capital sign, one letter
  EXPECT_EQ(Chords({{'J', 'L'}, {'J', 'L'}, {'F'}, {'F', 'D'}}), "AB");  // caps lock
}

TEST_F(BrailleTest, ModesAnnounceThemselves) {
  const std::string log = ::testing::TempDir() + "braille-tones.log";
  host::OpenSoundLog(log);
  console::SetBrailleMode(3);  // becomes 1
  EXPECT_EQ(console::BrailleMode(), 1);
  console::SetBrailleMode(2);
  console::SetBrailleMode(0);
  console::SetBrailleMode(0);  // already off: no tone
  host::OpenSoundLog("");
  std::FILE* f = std::fopen(log.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  std::fclose(f);
  EXPECT_EQ(text,
            "tone 800\ntone off\ntone 1600\ntone off\n"
            "tone 800\ntone off\ntone 400\ntone off\n"
            "tone 100\ntone off\n");
}

// A window like a terminal's without the kitty protocol: key releases never
// arrive, and it has no magnifier of its own.
class NoReleasesWindow final : public host::internal::WindowBackendImpl {
 public:
  bool Create(const host::WindowLook&, std::string_view) override { return true; }
  void Destroy() override {}
  bool SetClipboard(std::string_view) override { return false; }
  host::ClipboardRead GetClipboard(std::string&) override { return host::ClipboardRead::kNoText; }
  void ShowMessageBox(std::string_view, std::string_view) override {}
  void Poll() override {}
  // The key that ends the wait, once the notice was said.
  void Wait() override {
    const std::uint8_t enter = 13;
    console::QueueKeyBytes(&enter, 1);
  }
  void Wake() override {}
  bool ReportsKeyReleases() override { return false; }
  bool MagnifiesItself() override { return false; }
};

std::vector<console::Notice> gNoticesSaid;

TEST_F(BrailleTest, WithoutKeyReleasesTheModeStaysOffAndSaysWhy) {
  console::EnsureConsoleWindow();
  host::internal::SetWindowBackend(std::make_unique<NoReleasesWindow>());
  gNoticesSaid.clear();
  console::SetNoticeHandler([](console::Notice n) { gNoticesSaid.push_back(n); });
  console::SetBrailleMode(1);
  EXPECT_EQ(console::BrailleMode(), 0);
  EXPECT_TRUE(gNoticesSaid.empty());  // said when a key is next awaited
  EXPECT_EQ(console::ReadKeyCode(), 13);
  EXPECT_EQ(gNoticesSaid, std::vector<console::Notice>{console::Notice::kBrailleUnavailable});
  // Said once.
  EXPECT_EQ(console::ReadKeyCode(), 13);
  EXPECT_EQ(gNoticesSaid.size(), 1u);
  console::SetNoticeHandler(nullptr);
  host::internal::SetWindowBackend(host::internal::MakeHeadlessWindow());
}

TEST_F(BrailleTest, WithoutAMagnifierItsButtonSaysWhoseItIs) {
  console::EnsureConsoleWindow();
  host::internal::SetWindowBackend(std::make_unique<NoReleasesWindow>());
  gNoticesSaid.clear();
  console::SetNoticeHandler([](console::Notice n) { gNoticesSaid.push_back(n); });
  console::MagnifierButtonDown(100, 100);
  EXPECT_FALSE(console::MagnifierActive());
  console::MagnifierButtonUp();
  EXPECT_EQ(console::ReadKeyCode(), 13);
  EXPECT_EQ(gNoticesSaid, std::vector<console::Notice>{console::Notice::kMagnifierIsTheTerminals});
  console::SetNoticeHandler(nullptr);
  host::internal::SetWindowBackend(host::internal::MakeHeadlessWindow());
}

}  // namespace
