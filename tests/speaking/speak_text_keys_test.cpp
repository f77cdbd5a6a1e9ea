// A key pressed while a long text is spoken: speech stops within one piece
// and the key stays queued; very long texts of symbols or control
// characters are worked off piece by piece.
#include "speaking/text_speaking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../numbers/recordings_fixture.h"
#include "console/console.h"
#include "host/backend.h"
#include "speech_core/speech_core.h"

namespace {

// The instant device, with a user who presses a key while the n-th block
// is being heard.
class KeyAtBlock final : public host::internal::AudioBackendImpl {
 public:
  explicit KeyAtBlock(int n) : pressAt_(n) {}
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(host::WaveOutHandle device, const host::WaveFormat&,
              host::WaveHeader* header) override {
    if (++blocks_ == pressAt_) {
      const std::uint8_t key = 'x';
      console::QueueKeyBytes(&key, 1);
    }
    host::internal::BlockDone(device, header);
  }
  void Reset(host::WaveOutHandle) override {}
  void Loop(const host::WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
  static inline int blocks_ = 0;

 private:
  int pressAt_;
};

class SpeakTextKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    data.AddRecordings({"_zero", "_um", "_dois", "_tres", "_quatro", "_cinco", "_seis", "_sete"});
    for (int code = 1; code < 256; ++code) data.AddRecording("_" + std::to_string(code));
    console::EnsureConsoleWindow();
    speech::SetSoundFolders("");
  }
  void PressKeyAtBlock(int n) {
    KeyAtBlock::blocks_ = 0;
    host::internal::SetAudioBackend(std::make_unique<KeyAtBlock>(n));
  }
  testing_support::RecordingsFixture data;
};

TEST_F(SpeakTextKeys, AKeyStopsALongTextWithinOnePiece) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "1 2 3 4 5 6 7 ";
  PressKeyAtBlock(3);
  speech::SpeakText(text);
  EXPECT_EQ(data.Heard(), (std::vector<std::string>{"_um", "_dois", "_tres"}));
  EXPECT_FALSE(speech::SpeechBusy());
  ASSERT_TRUE(console::KeyPressed());
  EXPECT_EQ(console::ReadKeyCode(), 'x');
}

TEST_F(SpeakTextKeys, SymbolsAndControlCharactersAreCheckedForKeysOnEveryPiece) {
  for (const char* pattern : {"!?", "\x01\x02", "0"}) {
    std::string text;
    while (text.size() < 100000) text += pattern;
    data.ClearLog();
    PressKeyAtBlock(50);
    speech::SpeakText(text);
    EXPECT_EQ(data.Heard().size(), 50u) << pattern;
    ASSERT_TRUE(console::KeyPressed());
    EXPECT_EQ(console::ReadKeyCode(), 'x');
  }
}

TEST_F(SpeakTextKeys, AHundredThousandSymbolsAreAllSpoken) {
  // Alternating, so that no symbol repeats into clicks.
  std::string text;
  while (text.size() < 100000) text += "\x01#";
  speech::SpeakText(text);
  const auto heard = data.Heard();
  ASSERT_EQ(heard.size(), text.size());
  EXPECT_EQ(heard.front(), "_1");
  EXPECT_EQ(heard.back(), "_35");
}

}  // namespace
