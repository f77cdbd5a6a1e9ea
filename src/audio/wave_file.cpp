// Playing a WAV file: its chunks read one by one, the samples in pieces of
// up to 65534 bytes, then a wait until the sound ends or a key stops it.
#include <string>

#include "audio/player_state.h"
#include "audio/wave_player.h"
#include "host/files.h"
#include "host/messages.h"
#include "host/sound_log.h"
#include "host/wave_header.h"

namespace audio {
namespace {

using internal::kBlockSize;

constexpr std::int32_t kBadFile = -1;

// Reads a chunk body of any size through the file buffer; the buffer then
// holds its first bytes. A body larger than the buffer is read on in
// buffer-sized pieces, which keeps files with long metadata chunks
// playable. False on a short read.
bool ReadBody(host::InputFile& file, std::uint32_t size) {
  std::uint8_t* buffer = internal::Player().fileBuffer;
  std::uint32_t first = size < kBlockSize ? size : kBlockSize;
  if (file.Read(buffer, first) != first) return false;
  for (std::uint32_t left = size - first; left > 0;) {
    static std::uint8_t skip[4096];
    const std::uint32_t n = left < sizeof skip ? left : sizeof skip;
    if (file.Read(skip, n) != n) return false;
    left -= n;
  }
  return true;
}

std::int32_t PlayOpenFile(host::InputFile& file) {
  std::uint8_t* buffer = internal::Player().fileBuffer;
  if (file.Read(buffer, 12) != 12 || !host::IsChunkId(buffer, "RIFF")) return kBadFile;
  std::uint8_t header[8];
  if (file.Read(header, 8) != 8 || !host::IsChunkId(header, "fmt ")) return kBadFile;
  const std::uint32_t fmtSize = host::ReadLe32(header + 4);
  // The channels, rate and bits lie within the first 16 bytes of the body.
  if (fmtSize < 16 || !ReadBody(file, fmtSize)) return kBadFile;
  const std::uint16_t channels = host::ReadLe16(buffer + 2);
  const std::uint32_t rate = host::ReadLe32(buffer + 4);
  const std::uint16_t bits = host::ReadLe16(buffer + 14);
  for (;;) {
    if (file.Read(header, 8) != 8) return kBadFile;
    if (host::IsChunkId(header, "data")) break;
    if (!ReadBody(file, host::ReadLe32(header + 4))) return kBadFile;
  }
  auto remaining = static_cast<std::int32_t>(host::ReadLe32(header + 4));
  std::int32_t result = 0;
  while (remaining > 0) {
    // A piece of 65278 bytes leaves the last one at least 256 bytes long.
    std::int32_t piece = static_cast<std::int32_t>(kBlockSize);
    if (remaining <= static_cast<std::int32_t>(kBlockSize)) piece = remaining;
    else if (remaining <= 65789) piece = 65278;
    remaining -= piece;
    const std::size_t got = file.Read(buffer, static_cast<std::size_t>(piece));
    if (got == 0) return kBadFile;
    result = PlayPcm(buffer, static_cast<std::uint32_t>(got), rate, bits, channels);
    if (result != 0 || internal::KeyWaiting()) break;
  }
  return result;
}

}  // namespace

std::int32_t WavePlayFile(std::string_view windowsPath) {
  std::int32_t result = 0;
  if (!internal::KeyWaiting()) {
    host::InputFile file = host::OpenRecording(windowsPath);
    if (!file.IsOpen()) {
      result = kBadFile;
    } else {
      result = PlayOpenFile(file);
      file.Close();
      // Whatever the outcome, the sound already queued plays out first.
      while (WavePlaying()) host::WaitMessage();
    }
  }
  host::LogSound("play " + std::string(windowsPath) + " " + std::to_string(result));
  return result;
}

}  // namespace audio
