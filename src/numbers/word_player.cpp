// Number words spoken from their recordings in the letters folder, joined
// into one in-memory WAV image so that they sound without gaps.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/cp1252.h"
#include "host/files.h"
#include "host/sound_log.h"
#include "host/wave_header.h"
#include "numbers/number_speech.h"
#include "speech_core/speech_core.h"

namespace numbers {
namespace {

using namespace host::literals;

constexpr std::size_t kImageSamples = 30000;
constexpr std::size_t kHeader = host::kWaveHeaderBytes;
constexpr std::size_t kMaxName = 8;  // "_" and the word, as the files are named

// "dezessete" and "dezesseis" share their first seven letters, so one of
// them is recorded under a name of its own.
std::string RecordingName(std::string_view word, bool feminineLast) {
  std::string w(word);
  for (char& c : w) {
    if (c == "ã"_w[0]) c = 'a';
    if (c == "õ"_w[0]) c = 'o';
  }
  if (w == "dezessete") w = "dezeset";
  std::string name = "_" + w;
  if (name.size() > kMaxName) name.resize(kMaxName);
  if (feminineLast) {
    if (name == "_um") name = "_uma";
    else if (name == "_dois") name = "_duas";
  }
  return name;
}

std::vector<std::string_view> SplitWords(std::string_view words) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < words.size()) {
    while (i < words.size() && words[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < words.size() && words[i] != ' ') ++i;
    if (i > start) out.push_back(words.substr(start, i - start));
  }
  return out;
}

// The image under construction: header room, then the collected samples.
class WordImage {
 public:
  WordImage() : image_(kHeader + kImageSamples) {}

  std::size_t Room() const { return kImageSamples - collected_; }
  std::uint8_t* End() { return image_.data() + kHeader + collected_; }
  void Grow(std::size_t n) { collected_ += n; }

  void Flush() {
    if (collected_ == 0) return;
    host::WriteWaveHeader(image_.data(), 11025, 8, 1, static_cast<std::uint32_t>(collected_));
    speech::PlayImageAndWait(image_.data());
    speech::WaitWhileBusy();
    collected_ = 0;
  }

 private:
  std::vector<std::uint8_t> image_;
  std::size_t collected_ = 0;
};

// Appends one recording's samples. A word never straddles two images,
// except a recording longer than a whole image, which is played in
// image-sized pieces rather than dropped.
void AppendRecording(WordImage& image, const std::string& path) {
  host::InputFile file = host::OpenRecording(path);
  if (!file.IsOpen()) return;
  const std::uint64_t size = file.Size();
  if (size <= kHeader) return;  // no samples behind the header
  std::uint64_t left = size - kHeader;
  if (left > image.Room()) image.Flush();
  host::LogSound("read " + path);
  std::uint64_t offset = kHeader;
  while (left > 0) {
    if (image.Room() == 0) image.Flush();
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, image.Room()));
    const std::size_t got = file.ReadAt(offset, image.End(), n);
    image.Grow(got);
    if (got < n) break;  // the file ended early
    offset += n;
    left -= n;
  }
}

}  // namespace

void SpeakNumberWords(std::string_view words, std::uint8_t feminine) {
  const std::vector<std::string_view> list = SplitWords(words);
  WordImage image;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool feminineLast = feminine == 1 && i + 1 == list.size();
    AppendRecording(image, speech::LettersFolder() + RecordingName(list[i], feminineLast) + ".wav");
  }
  image.Flush();
}

}  // namespace numbers
