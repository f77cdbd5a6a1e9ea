// The unit index: 15-byte records of name, size and offset, sorted by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

inline constexpr std::size_t kIndexRecordSize = 15;
inline constexpr std::size_t kMaxIndexName = 8;

struct UnitRecord {
  std::string name;  // upper case, at most 8 characters
  std::uint16_t size = 0;
  std::uint32_t offset = 0;
};

// The records of an index file's bytes; a remainder of less than 15 bytes
// is ignored, and a name length past 8 reads as 8.
std::vector<UnitRecord> ParseIndex(std::string_view bytes);

// The record bytes for a unit, as the database builder writes them.
std::string EncodeIndexRecord(const UnitRecord& record);

// Binary search by name in the index order (byte order, a shorter name
// before a longer one it begins). An index that is not sorted only loses
// units; it never reads outside the records.
std::optional<UnitRecord> FindUnit(const std::vector<UnitRecord>& index, std::string_view key);

}  // namespace synth
