// The alignment is the plain edit distance between the two phone strings,
// walked back from its end; runs of edits next to one another make one
// difference, so "k s" against "s" reads as one pattern.
#include "compare.h"

#include <algorithm>

namespace pronounce {

std::vector<WordResult> Compare(const std::vector<Phones>& ours, const Phones& theirs,
                                int& edits) {
  Phones a;
  std::vector<int> wordOf;
  for (std::size_t w = 0; w < ours.size(); ++w)
    for (const std::string& p : ours[w]) a.push_back(p), wordOf.push_back(static_cast<int>(w));
  const std::size_t n = a.size(), m = theirs.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j)
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] == theirs[j - 1] ? 0 : 1)});
  edits += d[n][m];

  // Walk back, noting for each edit the word it belongs to.
  struct Op {
    int word;
    std::string ours, theirs;
    bool same;
  };
  std::vector<Op> ops;
  std::size_t i = n, j = m;
  while (i > 0 || j > 0) {
    if (i > 0 && j > 0 && d[i][j] == d[i - 1][j - 1] + (a[i - 1] == theirs[j - 1] ? 0 : 1)) {
      ops.push_back({wordOf[i - 1], a[i - 1], theirs[j - 1], a[i - 1] == theirs[j - 1]});
      --i, --j;
    } else if (i > 0 && d[i][j] == d[i - 1][j] + 1) {
      ops.push_back({wordOf[i - 1], a[i - 1], "", false});
      --i;
    } else {
      ops.push_back({i > 0 ? wordOf[i - 1] : 0, "", theirs[j - 1], false});
      --j;
    }
  }
  std::reverse(ops.begin(), ops.end());

  std::vector<WordResult> results(ours.size());
  if (results.empty()) results.resize(1);  // nothing of ours: espeak-ng's phones still count
  for (std::size_t k = 0; k < ops.size();) {
    if (ops[k].same) {
      ++k;
      continue;
    }
    Difference diff;
    const int word = ops[k].word;
    for (; k < ops.size() && !ops[k].same && ops[k].word == word; ++k) {
      if (!ops[k].ours.empty()) diff.ours += (diff.ours.empty() ? "" : " ") + ops[k].ours;
      if (!ops[k].theirs.empty())
        diff.theirs += (diff.theirs.empty() ? "" : " ") + ops[k].theirs;
    }
    results[word].agrees = false;
    results[word].differences.push_back(diff);
  }
  return results;
}

std::string PatternName(const Difference& d) {
  return (d.ours.empty() ? "-" : d.ours) + " → " + (d.theirs.empty() ? "-" : d.theirs);
}

void Tally::Add(const std::string& word, const WordResult& r) {
  ++words;
  if (r.agrees) ++agreeing;
  for (const Difference& d : r.differences) {
    Pattern& p = patterns[PatternName(d)];
    ++p.count;
    if (p.examples.size() < 4 &&
        std::find(p.examples.begin(), p.examples.end(), word) == p.examples.end())
      p.examples.push_back(word);
  }
}

}  // namespace pronounce
