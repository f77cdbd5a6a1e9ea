// Number words played from their recordings: the names looked up, the
// feminine forms, missing recordings, and images that fill up.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "host/wave_out.h"
#include "numbers/number_speech.h"
#include "recordings_fixture.h"
#include "speech_core/speech_core.h"
#include "host/cp1252.h"

namespace {

using namespace host::literals;
using Names = std::vector<std::string>;

// Checks how number words become sound: SpeakNumberWords looks up a recording for each word,
// gathers the samples in an image and plays it when the words end or the next recording does not
// fit. Each test writes the recordings it needs, speaks, and compares the sound log, where a name
// marks a read and "image" a play. The last test instead sums the samples that reached the device.
const std::initializer_list<std::string_view> kAllWords = {
    "_zero", "_um", "_uma", "_dois", "_duas", "_tres", "_quatro", "_cinco", "_seis", "_sete",
    "_oito", "_nove", "_dez", "_onze", "_doze", "_treze", "_quatorz", "_quinze", "_dezesse",
    "_dezeset", "_dezoito", "_dezenov", "_vinte", "_trinta", "_quarent", "_cinquen", "_sessent",
    "_setenta", "_oitenta", "_noventa", "_cem", "_cento", "_duzento", "_trezent", "_quatroc",
    "_quinhen", "_seiscen", "_setecen", "_oitocen", "_novecen", "_mil", "_milhao", "_milhoes",
    "_bilhao", "_bilhoes", "_trilhao", "_trilhoe", "_e"};

class WordPlayer : public ::testing::Test {
 protected:
  void SetUp() override { speech::SetSoundFolders(""); }
  testing_support::RecordingsFixture data;
};

// Names have at most eight characters, underscore included. Cut that way, dezesseis and dezessete
// would both be _dezesse, so 17 is recorded as _dezeset.
TEST_F(WordPlayer, PlaysTheRecordingOfEveryWordInOneImage) {
  data.AddRecordings(kAllWords);
  struct Case {
    int value;
    std::uint8_t feminine;
    Names heard;
  } const cases[] = {
      {21, 0, {"_vinte", "_e", "_um"}},
      {21, 1, {"_vinte", "_e", "_uma"}},
      {2, 1, {"_duas"}},
      {12, 1, {"_doze"}},  // only a last um or dois changes
      {201, 1, {"_duzento", "_e", "_uma"}},
      {1, 1, {"_uma"}},
      {2002, 1, {"_dois", "_mil", "_e", "_duas"}},
      {2000, 1, {"_dois", "_mil"}},  // the last word is mil
      {17, 0, {"_dezeset"}},
      {16, 0, {"_dezesse"}},
      {14, 0, {"_quatorz"}},
      {100, 0, {"_cem"}},
      {450, 0, {"_quatroc", "_e", "_cinquen"}},
      {1000, 0, {"_mil"}},
      {1000000, 0, {"_um", "_milhao"}},
      {3000000, 0, {"_tres", "_milhoes"}},
      {1000000000, 0, {"_um", "_bilhao"}},
      {2000000000, 0, {"_dois", "_bilhoes"}},
      {0, 0, {"_zero"}},
  };
  for (const Case& c : cases) {
    data.ClearLog();
    numbers::SpeakNumberWords(numbers::NumberToWords(c.value), c.feminine);
    Names expected = c.heard;
    // At 101 samples a recording, even the four words of 2002 fit together, so each case ends with
    // one play.
    expected.push_back("image");
    EXPECT_EQ(data.Heard(true), expected) << c.value << " feminine " << int(c.feminine);
  }
}

TEST_F(WordPlayer, TrillionsAreNamedAsRecorded) {
  data.AddRecordings(kAllWords);
  // An int ends at two billions, so these words are passed as text instead of coming from a value.
  // The _w literal gives the Windows-1252 bytes that NumberToWords also returns.
  numbers::SpeakNumberWords("um trilhão dois trilhões"_w, 0);
  EXPECT_EQ(data.Heard(), (Names{"_um", "_trilhao", "_dois", "_trilhoe"}));
}

TEST_F(WordPlayer, MissingOrEmptyRecordingsAreSkipped) {
  data.AddRecordings({"_vinte", "_um"});
  data.AddRawFile("_e.wav", "RIFF");  // shorter than a header: no samples
  // 21 is "vinte e um": _e adds no samples and no log entry, and its neighbours still share one
  // image.
  numbers::SpeakNumberWords(numbers::NumberToWords(21), 0);
  EXPECT_EQ(data.Heard(true), (Names{"_vinte", "_um", "image"}));

  data.ClearLog();
  numbers::SpeakNumberWords("nada aqui", 0);
  EXPECT_EQ(data.Heard(true), Names{});  // nothing collected, nothing played
}

// An image holds at least 24000 samples but not 36000. _vinte and _e make 24000, so that image is
// played before _um is read; _um and _dois then make 18000 in the next.
TEST_F(WordPlayer, AFullImageIsPlayedBeforeTheWordThatDoesNotFit) {
  data.AddRecording("_vinte", 12000);
  data.AddRecording("_e", 12000);
  data.AddRecording("_um", 12000);
  data.AddRecording("_dois", 6000);
  numbers::SpeakNumberWords("vinte e um dois", 0);
  EXPECT_EQ(data.Heard(true),
            (Names{"_vinte", "_e", "image", "_um", "_dois", "image"}));
}

TEST_F(WordPlayer, ARecordingLongerThanAnImageIsPlayedWhole) {
  data.AddRecording("_um", 300);  // the device pads shorter blocks
  data.AddRecording("_mil", 70000);
  host::ClearInstantPlayedBlocks();
  numbers::SpeakNumberWords("um mil", 0);
  const auto& blocks = host::InstantPlayedBlocks();
  // The sum runs over all blocks because the number of blocks is not fixed here; 300 + 70000
  // samples must arrive with none dropped.
  const std::uint32_t total = std::accumulate(
      blocks.begin(), blocks.end(), 0u,
      [](std::uint32_t sum, const host::PlayedBlock& b) { return sum + b.length; });
  EXPECT_EQ(total, 70300u);
}

}  // namespace
