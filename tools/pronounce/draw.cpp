// Selection sampling (each candidate taken with the chance still needed) over
// std::mt19937, whose output the standard fixes, so a seed draws the same
// list on every machine.
#include "draw.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace pronounce {
namespace {

bool Candidate(const std::string& w) {
  int letters = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const auto c = static_cast<unsigned char>(w[i]);
    if (c >= 'a' && c <= 'z') {
      ++letters;
    } else if (c == 0xC3 && i + 1 < w.size()) {
      const auto n = static_cast<unsigned char>(w[++i]);
      if (n < 0xA0 || n > 0xBC) return false;  // à .. ü, lower case only
      ++letters;
    } else {
      return false;
    }
  }
  return letters >= 3;
}

}  // namespace

bool DrawWords(const std::string& dictionary, int count, unsigned seed) {
  std::ifstream in(dictionary);
  if (!in) {
    std::fprintf(stderr, "zeltra-pronounce: cannot read %s\n", dictionary.c_str());
    return false;
  }
  std::vector<std::string> candidates;
  std::string line;
  while (std::getline(in, line))
    if (Candidate(line)) candidates.push_back(line);
  std::mt19937 gen(seed);
  std::size_t needed = static_cast<std::size_t>(count);
  for (std::size_t i = 0; i < candidates.size() && needed > 0; ++i) {
    const std::size_t left = candidates.size() - i;
    // gen() is uniform over 32 bits: take it when gen / 2^32 < needed / left
    if (static_cast<unsigned long long>(gen()) * left < (static_cast<unsigned long long>(needed) << 32)) {
      std::printf("%s\n", candidates[i].c_str());
      --needed;
    }
  }
  return true;
}

}  // namespace pronounce
