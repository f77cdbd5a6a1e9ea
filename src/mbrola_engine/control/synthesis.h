// The synthesis pipeline: a text through the front end and MBROLA, its
// 16000 Hz 16-bit samples handed to the wave player in images of at least
// half a second while the text is still being synthesised, or written to a
// WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mbrola {

inline constexpr std::uint32_t kMbrolaRate = 16000;
inline constexpr std::size_t kReadSamples = 16000;
inline constexpr std::size_t kImageBytes = 16000;  // an image is handed over from this size
inline constexpr std::size_t kShortestImage = 256;

// The file the start names; empty for live speech.
void SetOutputFileName(std::string_view windowsPath);
const std::string& OutputFileName();
bool FileMode();
void SetFileMode(bool on);
bool OpenOutputFile();
void CloseOutputFile();

// True unless MBROLA reported an error or a write to the file failed. A key
// waiting stops the text: what is left is not synthesised.
bool SpeakWithMbrola(std::string_view text);
bool OutputBusy();
void OutputStop();

// The last-error text of a failing start.
const std::string& LastErrorText();
void SetLastErrorText(std::string text);

}  // namespace mbrola
