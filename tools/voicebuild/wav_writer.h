// 8-bit mono WAV files with the plain 44-byte header: "RIFF", "fmt " of 16
// bytes, then "data" at offset 36 and the samples from byte 44 on, which is
// where the number speech starts reading them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace voicebuild {

// Samples of full scale 1.0 to unsigned 8-bit (silence 128), rounded. An
// odd count gets one more sample of silence, so the data chunk needs no pad
// byte and the file is exactly 44 bytes plus its samples.
std::vector<std::uint8_t> ToPcm8(std::span<const double> samples);

// The whole file image: the header and the samples.
std::vector<std::uint8_t> WaveFileImage(std::span<const std::uint8_t> pcm, std::uint32_t rate);

// Writes the image beside the target and renames it into place, so an
// interrupted build never leaves half a recording. False on any failure.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace voicebuild
