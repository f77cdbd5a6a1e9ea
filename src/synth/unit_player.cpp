// Fetching a unit's samples from the database or a letter recording, and
// rebuilding a missing unit from smaller ones.
#include <algorithm>
#include <vector>

#include "host/cp1252_letters.h"
#include "host/sound_log.h"
#include "host/wave_header.h"
#include "synth/phoneme_walk.h"
#include "synth/sound_block.h"
#include "synth/synth_state.h"

namespace synth {

namespace {

// Samples eased to silence at the end of a unit whose tail was cut off.
constexpr std::uint32_t kFadeSamples = 48;

std::vector<std::uint8_t>& Scratch() {
  static std::vector<std::uint8_t> buffer(65536);
  return buffer;
}

bool PlayIndexedUnit(const std::string& name, bool stressed, double factor) {
  SynthState& s = State();
  std::string key = name;
  for (char& c : key) c = host::AsciiUpper(c);
  const auto record = FindUnit(s.index, key);
  if (!record) return false;
  const std::int64_t size = record->size;
  std::int64_t n = size;
  if (!stressed && key.size() > 2) {
    n = size - s.unitCut;
    if (n < s.unitFloor) n = std::min<std::int64_t>(size, s.unitFloor);
  }
  // A cut or floor set out of range never reads outside the unit.
  n = std::clamp<std::int64_t>(n, 0, size);
  const auto bytes = static_cast<std::uint32_t>(static_cast<double>(n) * std::max(factor, 0.0));
  const std::uint32_t wanted = std::min<std::uint32_t>(bytes, static_cast<std::uint32_t>(size));
  if (wanted == 0) return true;
  // The data file comes from an installation; a record past its end gives
  // only the bytes that are there. Its pieces are kept in memory once read,
  // and the unit is copied straight from them.
  std::size_t got = 0;
  while (got < wanted) {
    const std::string_view v = s.data.View(record->offset + got, wanted - got);
    if (v.empty()) break;
    AppendBytes(reinterpret_cast<const std::uint8_t*>(v.data()), static_cast<std::uint32_t>(v.size()));
    got += v.size();
  }
  if (got > 0 && got < static_cast<std::size_t>(size)) FadeTail(std::min<std::uint32_t>(kFadeSamples, static_cast<std::uint32_t>(got)));
  return true;
}

// The size of the "data" chunk, the file left just after its header; 0 on
// any fault.
std::uint32_t FindWaveData(host::InputFile& f) {
  std::uint8_t head[12];
  if (f.Read(head, 12) != 12 || !host::IsChunkId(head, "RIFF")) return 0;
  std::uint8_t chunk[8];
  if (f.Read(chunk, 8) != 8 || !host::IsChunkId(chunk, "fmt ")) return 0;
  std::uint64_t at = 20 + static_cast<std::uint64_t>(host::ReadLe32(chunk + 4));
  for (;;) {
    if (!f.Seek(at) || f.Read(chunk, 8) != 8) return 0;
    const std::uint32_t length = host::ReadLe32(chunk + 4);
    if (host::IsChunkId(chunk, "data")) return length;
    at += 8 + static_cast<std::uint64_t>(length);
  }
}

bool PlayLetterRecording(const std::string& name) {
  const std::string path = State().lettersFolder + name + ".wav";
  host::InputFile f = host::OpenRecording(path);
  if (!f.IsOpen()) return false;
  const std::uint32_t size = FindWaveData(f);
  if (size == 0) return false;
  const std::size_t got = f.Read(Scratch().data(), size % 65536);
  host::LogSound("read " + path);
  AppendBytes(Scratch().data(), static_cast<std::uint32_t>(got));
  return true;
}

UnitResult Worst(UnitResult a, UnitResult b) {
  const UnitResult w = static_cast<int>(a) > static_cast<int>(b) ? a : b;
  return w == UnitResult::kFound ? UnitResult::kRebuilt : w;
}

}  // namespace

UnitResult PlayUnit(const std::string& name, bool stressed, double x) {
  const bool found = (!name.empty() && name[0] == '_') ? PlayLetterRecording(name)
                                                        : PlayIndexedUnit(name, stressed, x);
  if (found) return UnitResult::kFound;
  const std::size_t n = name.size();
  if (n <= 2) {
    AppendNoise();
    return UnitResult::kNoise;
  }
  if (IsSynthVowel(name.back())) {
    // "$kaza": "$kaz" a little shorter, then the vowel alone
    const UnitResult a = PlayUnit(name.substr(0, n - 1), stressed, 0.9 * x);
    const UnitResult b = PlayUnit(std::string("$") + name.back(), stressed, x);
    return Worst(a, b);
  }
  if (n > 6 && name.compare(n - 4, 4, "CIRC") == 0) {
    const UnitResult a = PlayUnit(name.substr(0, n - 5), stressed, 0.9 * x);
    const UnitResult b = PlayUnit("$" + name.substr(n - 5), stressed, x);
    return Worst(a, b);
  }
  if (n >= 3 && name.compare(n - 3, 3, "TIL") == 0) {
    // A nasal vowel: the vowel (closed, unless i or u), then the murmur.
    const std::string b = name.substr(0, n - 3);
    const char last = b.empty() ? '\0' : b.back();
    const bool high = last == 'I' || last == 'U' || last == 'i' || last == 'u';
    const UnitResult v = high ? PlayUnit(b, stressed, 0.9 * x) : PlayUnit(b + "CIRC", true, 0.9 * x);
    const UnitResult m = PlayUnit("$nn", false, 0.9);
    return Worst(v, m);
  }
  return UnitResult::kSilent;
}

}  // namespace synth
