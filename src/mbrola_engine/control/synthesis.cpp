// Text to MBROLA to the wave player or a WAV file.
#include "mbrola_engine/control/synthesis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/cp1252.h"
#include "host/paths.h"
#include "host/wave_header.h"
#include "mbrola_engine/control/mbrola_binding.h"
#include "mbrola_engine/front_end.h"
#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

using namespace host::literals;

constexpr std::size_t kHeader = host::kWaveHeaderBytes;
constexpr std::size_t kImageRoom = 2 * kReadSamples;

struct Output {
  bool fileMode = false;
  std::string fileName;
  std::FILE* file = nullptr;
  std::string lastError;
  // Allocated once: the read buffer and the image (header and room for
  // 32000 bytes of samples).
  std::vector<short> readBuffer = std::vector<short>(kReadSamples);
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kHeader + kImageRoom);
};

Output& O() {
  static Output o;
  return o;
}

// The switches of the wave player, kept for the length of one text.
class PlainPlayback {
 public:
  PlainPlayback() : fast_(audio::FastRate()), compress_(audio::CompressMono()) {
    audio::SetFastRate(false);
    audio::SetCompressMono(false);
  }
  ~PlainPlayback() {
    audio::SetFastRate(fast_);
    audio::SetCompressMono(compress_);
  }

 private:
  bool fast_, compress_;
};

void PlayImage(std::size_t used) {
  Output& o = O();
  host::WriteWaveHeader(o.image.data(), kMbrolaRate, 16, 1, static_cast<std::uint32_t>(used));
  audio::WavePlayImage(o.image.data(), static_cast<std::uint32_t>(kHeader + used));
}

// Samples read from MBROLA, to the file or into the image.
class Sink {
 public:
  bool Take(std::size_t bytes) {
    Output& o = O();
    const auto* data = reinterpret_cast<const std::uint8_t*>(o.readBuffer.data());
    if (o.fileMode) {
      if (!o.file || std::fwrite(data, 1, bytes, o.file) != bytes) return false;
      return true;
    }
    // MBROLA hands its samples over in pieces of any size: the image fills
    // up to half a second or more before the player gets it, never beyond
    // its room.
    while (bytes > 0) {
      const std::size_t k = std::min(bytes, kImageRoom - used_);
      std::memcpy(o.image.data() + kHeader + used_, data, k);
      used_ += k;
      data += k;
      bytes -= k;
      if (used_ >= kImageBytes) {
        PlayImage(used_);
        used_ = 0;
      }
    }
    return true;
  }
  void Finish() {
    Output& o = O();
    if (o.fileMode || used_ == 0) return;
    if (used_ < kShortestImage) {
      std::memset(o.image.data() + kHeader + used_, 0, kShortestImage - used_);
      used_ = kShortestImage;
    }
    PlayImage(used_);
  }

 private:
  std::size_t used_ = 0;
};

// n bytes read, 0 when nothing is ready; an error resets MBROLA.
std::size_t ReadSome(bool& result) {
  const MbrolaLibrary& m = Mbrola();
  const int n = m.read_MBR(O().readBuffer.data(), static_cast<int>(kReadSamples));
  if (n > 0) return 2 * static_cast<std::size_t>(std::min<int>(n, kReadSamples));
  if (n < 0 && m.lastError_MBR() != 0) {
    m.reset_MBR();
    result = false;
  }
  return 0;
}

bool KeyStopsSpeech() { return !O().fileMode && audio::StopOnKey() && console::KeyPressed(); }

}  // namespace

void SetOutputFileName(std::string_view windowsPath) { O().fileName = windowsPath; }
const std::string& OutputFileName() { return O().fileName; }
bool FileMode() { return O().fileMode; }
void SetFileMode(bool on) { O().fileMode = on; }
const std::string& LastErrorText() { return O().lastError; }
void SetLastErrorText(std::string text) { O().lastError = std::move(text); }

bool OpenOutputFile() {
  Output& o = O();
  if (o.file) std::fclose(o.file);
  o.file = std::fopen(host::MapPath(o.fileName).c_str(), "wb");
  if (!o.file) return false;
  host::WriteWaveHeader(o.image.data(), kMbrolaRate, 16, 1, 0);
  if (std::fwrite(o.image.data(), 1, kHeader, o.file) != kHeader) {
    o.lastError = "Arquivo de saída não pode ser criado"_w;
    std::fclose(o.file);
    o.file = nullptr;
    return false;
  }
  o.fileMode = true;
  return true;
}

void CloseOutputFile() {
  Output& o = O();
  if (!o.fileMode || !o.file) return;
  std::fclose(o.file);
  o.file = std::fopen(host::MapPath(o.fileName).c_str(), "r+b");
  if (!o.file) return;
  std::fseek(o.file, 0, SEEK_END);
  const long size = std::ftell(o.file);
  const std::uint32_t data = size > static_cast<long>(kHeader) ? static_cast<std::uint32_t>(size - kHeader) : 0;
  host::WriteWaveHeader(o.image.data(), kMbrolaRate, 16, 1, data);
  std::fseek(o.file, 0, SEEK_SET);
  std::fwrite(o.image.data(), 1, kHeader, o.file);
  std::fclose(o.file);
  o.file = nullptr;
}

bool SpeakWithMbrola(std::string_view text) {
  const MbrolaLibrary& m = Mbrola();
  if (!m.write_MBR) return false;
  if (Trim(text).empty()) return true;
  // MBROLA is reset before the lines are built rather than after: the
  // library readies itself for the text meanwhile.
  m.reset_MBR();
  // The front end drops the empty lines that do not end the text.
  const std::vector<std::string> lines = MbrolaLinesFor(text);
  if (lines.empty()) return true;
  PlainPlayback plain;
  bool result = true;
  Sink sink;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = lines[i] + "\r\n";
    m.write_MBR(line.c_str());
    if (m.lastError_MBR() != 0) {
      m.reset_MBR();
      result = false;
    }
    if (i + 1 == lines.size()) m.flush_MBR();
    for (std::size_t n = ReadSome(result); n > 0; n = ReadSome(result)) {
      if (!sink.Take(n)) result = false;
      // A key silences speech at once: the rest of the text is dropped,
      // and the next text starts MBROLA afresh.
      if (KeyStopsSpeech()) {
        m.reset_MBR();
        audio::WaveStop();
        return result;
      }
    }
  }
  sink.Finish();
  return result;
}

bool OutputBusy() { return !O().fileMode && audio::WavePlaying(); }

void OutputStop() {
  if (!O().fileMode) audio::WaveStop();
}

}  // namespace mbrola
