// What the engine loaded from its data files, in one place: the rules, the
// three lists, the prosody and what they were loaded from. Shared by the
// loaders' own files only; ResetLoadedLists() in front_end.h empties it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "mbrola_engine/front_end.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/prosody.h"

namespace mbrola::internal {

struct Abbreviation {
  std::string key;  // upper case; empty for a line without "=", never matches
  std::string expansion;
};

struct Exception {
  std::string word;
  std::string respelling;
};

// Upper-cased "A-B" keys, found by a view with no string made.
struct DiphoneKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
struct DiphoneKeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
using DiphoneSet = std::unordered_set<std::string, DiphoneKeyHash, DiphoneKeyEqual>;

struct LoadedLists {
  // One rule list per first byte of the match; bytes below 32 have none.
  std::array<std::vector<PhonemeRule>, 256> rules;
  std::vector<Exception> exceptions;  // sorted by word, byte order
  std::vector<Abbreviation> abbreviations;
  DiphoneSet diphones;
  int diphonesListed = 0;  // lines listed and diphones added, a pair named twice counted twice
  ProsodyConfig prosody;
  // What the loaded data came from; nothing when no load succeeded.
  std::optional<EngineSettings> loadedFrom;
  std::string error;  // why the last load failed, for the user
};

LoadedLists& Lists();

}  // namespace mbrola::internal
