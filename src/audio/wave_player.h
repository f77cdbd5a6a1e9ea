// The wave player: WAV files and in-memory WAV images to the sound device,
// in up to four queued blocks, stopped at once by a key.
#pragma once

#include <cstdint>
#include <string_view>

namespace audio {

// Plays an in-memory image (44-byte header and samples); returns when all
// blocks are queued. `size` bounds what may be read of the image: a data
// chunk that claims more plays what there is, a chunk list that runs past it
// plays nothing.
void WavePlayImage(const std::uint8_t* image, std::uint32_t size);
// Plays a WAV file and waits for its end or a key. 0: played, stopped or no
// data; -1: cannot be opened or is not a WAV file (also a "fmt " body under
// 16 bytes, or a short read); else the device error. Chunk bodies larger
// than the 65534-byte file buffer are read through and skipped.
std::int32_t WavePlayFile(std::string_view windowsPath);
bool WavePlaying();
void WaveStop();
// The caller's samples are never changed (compressing works on a copy).
std::uint16_t PlayPcm(const std::uint8_t* data, std::uint32_t length, std::uint32_t rate,
                      std::uint16_t bits, std::uint16_t channels);

// Switches.
bool FastRate();
void SetFastRate(bool on);
bool CompressMono();
void SetCompressMono(bool on);
bool StopOnKey();

// Drops every other pitch period of mono speech in place (16-bit samples
// become 8-bit first); returns the new length.
std::uint32_t CompressMonoBlock(std::uint8_t* buffer, std::uint16_t n, std::uint16_t bits,
                                std::uint16_t rate);

}  // namespace audio
