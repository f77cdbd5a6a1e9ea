// The file audio backend: everything played is appended to one WAV file
// (16-bit mono, 22050 Hz), its header kept valid after every block.
#include <cstdio>

#include "host/backend.h"

namespace host {
namespace {

constexpr std::uint32_t kFileRate = 22050;

void PutLe(std::FILE* f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

class FileAudio final : public internal::AudioBackendImpl {
 public:
  explicit FileAudio(std::string path) : path_(std::move(path)) {}
  ~FileAudio() override { Stop(); }

  bool Start() override {
    file_ = std::fopen(path_.c_str(), "wb+");
    if (!file_) return false;
    WriteHeader();
    return true;
  }
  void Stop() override {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }
  void Submit(WaveOutHandle device, const WaveFormat& format, WaveHeader* header) override {
    Append(format, header->data, header->bufferLength);
    internal::BlockDone(device, header);
  }
  void Reset(WaveOutHandle) override {}
  void Loop(const WaveFormat& format, const std::uint8_t* pcm, std::uint32_t length) override {
    Append(format, pcm, length);  // one pass of the loop stands for the tone
  }
  void StopLoop() override {}
  void Beep() override {}

 private:
  void WriteHeader() {
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, file_);
    PutLe(file_, 36 + dataBytes_, 4);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    PutLe(file_, 16, 4);
    PutLe(file_, 1, 2);
    PutLe(file_, 1, 2);
    PutLe(file_, kFileRate, 4);
    PutLe(file_, kFileRate * 2, 4);
    PutLe(file_, 2, 2);
    PutLe(file_, 16, 2);
    std::fwrite("data", 1, 4, file_);
    PutLe(file_, dataBytes_, 4);
  }

  void Append(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length) {
    if (!file_) return;
    internal::ToMono16(format, data, length, mono_);
    if (mono_.empty() || format.samplesPerSec == 0) return;
    // Linear interpolation to the file's rate.
    const double step = static_cast<double>(format.samplesPerSec) / kFileRate;
    std::fseek(file_, 0, SEEK_END);
    for (double pos = 0; pos < static_cast<double>(mono_.size()); pos += step) {
      const std::size_t i = static_cast<std::size_t>(pos);
      const double frac = pos - static_cast<double>(i);
      const int a = mono_[i];
      const int b = i + 1 < mono_.size() ? mono_[i + 1] : a;
      const int v = static_cast<int>(a + (b - a) * frac);
      PutLe(file_, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
      dataBytes_ += 2;
    }
    WriteHeader();
    std::fflush(file_);
  }

  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint32_t dataBytes_ = 0;
  std::basic_string<std::int16_t> mono_;
};

}  // namespace

namespace internal {
std::unique_ptr<AudioBackendImpl> MakeFileAudio(const std::string& hostPath) {
  return std::make_unique<FileAudio>(hostPath);
}
}  // namespace internal

}  // namespace host
