// The file audio backend: everything played is appended to one WAV file,
// written at once rather than in real time.
//
// The file takes the format of the first sound (the synthesizer's and the
// recordings' 8-bit mono 11025 Hz, as a rule), so that sound in that format
// is copied as it stands; sound in any other format is converted to it.
// Under virtual time, the time that passed between two sounds (the pauses
// after punctuation) is written as silence, so the file holds what a
// listener would hear. Writes go through a buffer of the backend's own; the
// header's sizes are brought up to date in place each time it has been
// written out, so that a file cut short by a killed process still reads,
// and for good when the backend stops. The name "-" is standard output: the
// WAV is made in a temporary file, so that its header can be written last,
// and copied there whole when the backend stops. A file that cannot be
// made or written whole, or that would pass the 4 GiB a WAV file can hold,
// is an error the program hears of (AudioFileError); the header then
// claims only what the file holds, or the file is removed.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdio_ext.h>
#include <vector>

#include "host/backend.h"
#include "host/clock.h"
#include "host/host.h"
#include "host/wave_header.h"

namespace host {
namespace {

// The write buffer, and the header's sizes rewritten each time it has been
// written out (about 6 s of the synthesizer's sound).
constexpr std::size_t kWriteBuffer = 64 * 1024;
constexpr std::uint32_t kHeaderEvery = kWriteBuffer;
constexpr std::uint32_t kMaxData = 0xFFFFFFFFu - 36;

std::string gError;  // of the last file written; empty when all went well

bool SameFormat(const WaveFormat& a, const WaveFormat& b) {
  return a.samplesPerSec == b.samplesPerSec && a.bitsPerSample == b.bitsPerSample &&
         a.channels == b.channels;
}

// Formats the file can hold: PCM of 8 or 16 bits, one or two channels.
bool Writable(const WaveFormat& f) {
  return f.samplesPerSec > 0 && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
         (f.channels == 1 || f.channels == 2);
}

class FileAudio final : public internal::AudioBackendImpl {
 public:
  explicit FileAudio(std::string path) : path_(std::move(path)) {}
  ~FileAudio() override { Stop(); }

  bool Start() override {
    gError.clear();
    toStandardOutput_ = path_ == "-";
    file_ = toStandardOutput_ ? std::tmpfile() : std::fopen(path_.c_str(), "wb");
    if (!file_) {
      gError = std::strerror(errno);
      return false;
    }
    struct stat st {};
    regular_ = ::fstat(::fileno(file_), &st) == 0 && S_ISREG(st.st_mode);
    // glibc takes a size without a buffer as a wish and keeps one of 4 KB.
    buffer_.reset(new char[kWriteBuffer]);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kWriteBuffer);
    format_ = WaveFormat{};  // 8-bit mono 11025 Hz until the first sound says otherwise
    // The first header through the stream, so that the data follows it; it
    // reaches the file at once, and later ones are written in its place.
    std::uint8_t h[kWaveHeaderBytes];
    HeaderBytes(h);
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h || std::fflush(file_) != 0) Fail(std::strerror(errno));
    lastTick_ = TickMs();
    return true;
  }
  void Stop() override {
    if (!file_) return;
    WriteHeader();
    if (failed_) Settle();
    if (toStandardOutput_ && !failed_) CopyToStandardOutput();
    if (std::fclose(file_) != 0 && gError.empty()) gError = std::strerror(errno);
    file_ = nullptr;
    if (failed_ && removed_ && regular_ && !toStandardOutput_) ::unlink(path_.c_str());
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
  std::uint32_t FrameBytes() const { return format_.channels * (format_.bitsPerSample / 8u); }

  // The header with the sizes of what has been written; the write position
  // goes back to the end.
  void HeaderBytes(std::uint8_t* h) const {
    WriteWaveHeader(h, format_.samplesPerSec, format_.bitsPerSample, format_.channels, dataBytes_);
  }

  void WriteHeader() {
    std::uint8_t h[kWaveHeaderBytes];
    HeaderBytes(h);
    // The data first, so the sizes never claim more than is there.
    if (std::fflush(file_) != 0) Fail(std::strerror(errno));
    if (failed_) return;
    sinceHeader_ = 0;
    if (!regular_) return;  // a device or a pipe: nothing to go back to
    // In place, without moving the write position: nothing is left buffered.
    if (::pwrite(::fileno(file_), h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) Fail(std::strerror(errno));
  }

  // The finished WAV of "-", whole, to standard output.
  void CopyToStandardOutput() {
    std::fflush(stdout);  // anything the program wrote there comes first
    const int fd = ::fileno(file_);
    std::vector<char> piece(kWriteBuffer);
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(fd, piece.data(), piece.size(), at);
      if (n < 0) Fail(std::strerror(errno));
      if (n <= 0) return;
      at += n;
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(STDOUT_FILENO, piece.data() + done, static_cast<std::size_t>(n - done));
        if (w <= 0) {
          Fail(w < 0 ? std::strerror(errno) : "standard output took nothing");
          return;
        }
        done += w;
      }
    }
  }

  void Fail(const std::string& why) {
    if (gError.empty()) gError = why;
    failed_ = true;
  }

  // After a failed write: what never reached the file is dropped, and the
  // header's sizes are cut to the data the file really holds; a file that
  // cannot even say that is removed. It stays an error for the program.
  void Settle() {
    __fpurge(file_);
    if (!regular_) return;  // a device or a pipe: nothing to go back to
    const int fd = ::fileno(file_);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 44) {
      removed_ = true;
      return;
    }
    const std::uint64_t held = static_cast<std::uint64_t>(st.st_size) - 44;
    if (held < dataBytes_) dataBytes_ = static_cast<std::uint32_t>(held / FrameBytes() * FrameBytes());
    std::uint8_t h[kWaveHeaderBytes];
    HeaderBytes(h);
    if (::pwrite(fd, h, sizeof h, 0) != static_cast<ssize_t>(sizeof h) ||
        ::ftruncate(fd, static_cast<off_t>(44 + dataBytes_)) != 0 || ::fsync(fd) != 0)
      removed_ = true;
  }

  void Write(const std::uint8_t* data, std::uint32_t length) {
    if (failed_) return;
    if (length > kMaxData - dataBytes_) {
      length = (kMaxData - dataBytes_) / FrameBytes() * FrameBytes();
      Fail("a saída passaria de 4 GiB, o limite de um arquivo WAV");
    }
    if (length == 0) return;
    const std::size_t written = std::fwrite(data, 1, length, file_);
    dataBytes_ += static_cast<std::uint32_t>(written);
    sinceHeader_ += static_cast<std::uint32_t>(written);
    if (written != length) Fail(std::strerror(errno));
  }

  void WriteSilence(std::uint64_t frames) {
    const std::uint8_t value = format_.bitsPerSample == 8 ? 128 : 0;
    silence_.assign(4096 * FrameBytes(), value);
    while (frames > 0) {
      const std::uint64_t n = frames < 4096 ? frames : 4096;
      Write(silence_.data(), static_cast<std::uint32_t>(n * FrameBytes()));
      frames -= n;
    }
  }

  // Sound of another format, to the file's rate (linear interpolation),
  // sample width and channels.
  void WriteConverted(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length) {
    internal::ToMono16(format, data, length, mono_);
    if (mono_.empty()) return;
    const double step = static_cast<double>(format.samplesPerSec) / format_.samplesPerSec;
    converted_.clear();
    for (double pos = 0; pos < static_cast<double>(mono_.size()); pos += step) {
      const std::size_t i = static_cast<std::size_t>(pos);
      const double frac = pos - static_cast<double>(i);
      const int a = mono_[i];
      const int b = i + 1 < mono_.size() ? mono_[i + 1] : a;
      const int v = static_cast<int>(a + (b - a) * frac);
      for (unsigned c = 0; c < format_.channels; ++c) {
        if (format_.bitsPerSample == 8) {
          converted_.push_back(static_cast<std::uint8_t>((v >> 8) + 128));
        } else {
          converted_.push_back(static_cast<std::uint8_t>(v & 0xFF));
          converted_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
      }
    }
    Write(converted_.data(), static_cast<std::uint32_t>(converted_.size()));
  }

  void Append(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length) {
    if (!file_ || format.samplesPerSec == 0) return;
    if (!begun_) {
      begun_ = true;
      if (Writable(format)) format_ = format;
      lastTick_ = TickMs();  // no silence before the first sound
    }
    // Virtual time passes only in pauses: what passed since the last sound
    // is silence the listener hears.
    const std::uint64_t now = TickMs();
    if (VirtualTime() && now > lastTick_) WriteSilence((now - lastTick_) * format_.samplesPerSec / 1000);
    if (SameFormat(format, format_)) Write(data, length / FrameBytes() * FrameBytes());
    else WriteConverted(format, data, length);
    lastTick_ = TickMs();
    if (sinceHeader_ >= kHeaderEvery) WriteHeader();
  }

  std::string path_;
  bool toStandardOutput_ = false;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // file_'s buffer: outlives it
  WaveFormat format_{};
  bool begun_ = false;
  bool failed_ = false;   // nothing more is written
  bool removed_ = false;  // the file could not be made to tell the truth
  bool regular_ = false;  // a file on disk, not a device or a pipe
  std::uint32_t dataBytes_ = 0;
  std::uint32_t sinceHeader_ = 0;
  std::uint64_t lastTick_ = 0;
  std::basic_string<std::int16_t> mono_;
  std::vector<std::uint8_t> converted_;
  std::vector<std::uint8_t> silence_;
};

}  // namespace

std::string AudioFileError() { return gError; }

namespace internal {
std::unique_ptr<AudioBackendImpl> MakeFileAudio(const std::string& hostPath) {
  return std::make_unique<FileAudio>(hostPath);
}
}  // namespace internal

}  // namespace host
