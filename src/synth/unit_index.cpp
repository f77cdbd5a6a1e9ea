// Reading and searching the unit index.
#include "synth/unit_index.h"

#include <algorithm>

namespace synth {

namespace {

// Turns fixed 15-byte records into UnitRecords and back, and finds one unit by name. Both
// directions keep the same layout: a length byte at 0, the name from 1 to 8, then little-endian
// size at 9 and offset at 11. The search depends on the order the records had in the parsed bytes,
// because nothing here sorts them.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // The highest byte goes in first: bytes 34 12 give 0x12, then 0x1234.
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

std::vector<UnitRecord> ParseIndex(std::string_view bytes) {
  std::vector<UnitRecord> out;
  out.reserve(bytes.size() / kIndexRecordSize);
  for (std::size_t at = 0; at + kIndexRecordSize <= bytes.size(); at += kIndexRecordSize) {
    UnitRecord r;
    std::size_t length = static_cast<unsigned char>(bytes[at]);
    if (length > kMaxIndexName) length = kMaxIndexName;
    r.name.assign(bytes.substr(at + 1, length));
    r.size = static_cast<std::uint16_t>(Le(bytes, at + 9, 2));
    r.offset = Le(bytes, at + 11, 4);
    out.push_back(std::move(r));
  }
  return out;
}

std::string EncodeIndexRecord(const UnitRecord& record) {
  std::string out(kIndexRecordSize, '\0');
  const std::size_t length = std::min(record.name.size(), kMaxIndexName);
  out[0] = static_cast<char>(length);
  record.name.copy(out.data() + 1, length);
  for (int i = 0; i < 2; ++i) out[9 + static_cast<std::size_t>(i)] = static_cast<char>((record.size >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) out[11 + static_cast<std::size_t>(i)] = static_cast<char>((record.offset >> (8 * i)) & 0xFF);
  return out;
}

std::optional<UnitRecord> FindUnit(const std::vector<UnitRecord>& index, std::string_view key) {
  int low = 0;
  // Signed bounds let high fall to -1 for an empty index or a key before the first name, which
  // ends the loop.
  int high = static_cast<int>(index.size()) - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const UnitRecord& r = index[static_cast<std::size_t>(middle)];
    const int cmp = key.compare(r.name);
    if (cmp == 0) return r;
    if (cmp > 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return std::nullopt;
}

}  // namespace synth
