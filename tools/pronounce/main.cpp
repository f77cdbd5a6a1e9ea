// zeltra-pronounce: measures how far our two Portuguese front ends agree
// with espeak-ng over a word list and a sentence list.
//   zeltra-pronounce [--front builtin|mbrola|both] [--words FILE]
//                    [--sentences FILE] [--top N] [--show] [--espeak PROGRAM]
//   zeltra-pronounce --draw N --seed S DICTIONARY   (prints a word list)
// Lists are UTF-8, one entry a line; lines starting with "#" are comments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "compare.h"
#include "draw.h"
#include "espeak.h"
#include "front_ends.h"
#include "host/paths.h"

namespace {

using namespace pronounce;

// An empty words or sentences path means that list was not asked for. A draw above 0 switches from
// measuring to drawing.
struct Options {
  bool builtin = true, mbrola = true, show = false;
  std::string words, sentences, espeak = "espeak-ng";
  int top = 15;
  int draw = 0;
  unsigned seed = 1;
  std::string dictionary;
};

// Appends to items and fails only when the file cannot be opened. Blanks are trimmed at the end of
// a line only, so "#" marks a comment just in the first column.
bool ReadList(const std::string& path, std::vector<std::string>& items) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') items.push_back(line);
  }
  return true;
}

// The merges of the IPA comparison, made alike on both sides.
void CoarseIpaWord(Phones& w, bool sentence) {
  // The order matters: MergeVariants looks for a bare "i" or "e" at the start. The single syllable
  // i' s first becomes i s and then e s, while a longer word with a stressed first i keeps it, and
  // loses only the mark if it stands in a sentence.
  DropLoneStress(w);
  MergeVariants(w);
  if (sentence) DropStress(w);
}

// Ours against espeak-ng for each item; words of a text that espeak-ng
// splits otherwise still line up, since its phones are run together.
void Measure(bool mbrola, bool sentences, const std::vector<std::string>& items,
             const std::vector<std::vector<std::string>>& reference, bool show, Tally& tally) {
  // Needs one reference entry per item, in the same order; RunWords and RunTexts give that
  // whenever they return true.
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::vector<OurWord> words = mbrola ? MbrolaWords(items[k]) : BuiltinWords(items[k]);
    std::vector<Phones> ours;
    for (OurWord& w : words) {
      // Changed in place, so the phones printed with --show are the ones compared. MbrolaWords has
      // already applied its own merges.
      if (!mbrola) CoarseIpaWord(w.phones, sentences);
      ours.push_back(w.phones);
    }
    Phones theirs;
    if (mbrola) {
      theirs = FromPho(reference[k]);
      MergeMbrolaSpellings(theirs);
    } else {
      // Each word is made coarse before it is joined to the rest, because the merges depend on
      // where a word begins and ends: a final z becomes s only while it is still last.
      for (const std::string& line : reference[k])
        for (Phones& w : FromIpa(line)) {
          CoarseIpaWord(w, sentences);
          theirs.insert(theirs.end(), w.begin(), w.end());
        }
    }
    // The phones are counted on espeak-ng's side, not on ours.
    tally.phones += static_cast<int>(theirs.size());
    const std::vector<WordResult> results = Compare(ours, theirs, tally.edits);
    for (std::size_t w = 0; w < words.size() && w < results.size(); ++w) {
      tally.Add(words[w].text, results[w]);
      if (show && !results[w].agrees) {
        std::string diffs;
        for (const Difference& d : results[w].differences) diffs += "  " + PatternName(d);
        std::printf("  %s\t%s\t|%s\n", words[w].text.c_str(), Joined(words[w].phones).c_str(),
                    diffs.c_str());
      }
    }
    // An item for which our front end yields no word still enters the tally under its own text.
    // This relies on Compare returning at least one result for an empty list of words.
    if (words.empty()) tally.Add(items[k], results.front());
  }
}

void Report(const char* front, const char* list, const Tally& t, int top) {
  std::printf("%s, %s: %d words, word agreement %.1f %% (%d), phoneme error rate %.1f %% "
              "(%d edits over %d phones)\n",
              front, list, t.words, t.Agreement(), t.agreeing, t.ErrorRate(), t.edits, t.phones);
  std::vector<std::pair<std::string, Tally::Pattern>> sorted(t.patterns.begin(), t.patterns.end());
  // Patterns with equal counts keep the order they have in t.patterns, so the report does not
  // shuffle them between runs.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
  // A top of 0 or less leaves just the summary line.
  for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i) {
    std::string examples;
    for (const std::string& e : sorted[i].second.examples) examples += (examples.empty() ? "" : ", ") + e;
    std::printf("  %5d  %-16s %s\n", sorted[i].second.count, sorted[i].first.c_str(),
                examples.c_str());
  }
}

// Loads the data of one front end, then runs each list that has entries through espeak-ng, Measure
// and Report, with a fresh Tally per list so that words and sentences are rated apart. Loading
// comes first because Measure calls the front end. The message for a failure is printed here, so
// the caller only has to stop.
bool RunFront(bool mbrola, const Options& o, const std::vector<std::string>& words,
              const std::vector<std::string>& sentences) {
  const char* name = mbrola ? "MBROLA front end" : "built-in translator";
  std::string error;
  if (!(mbrola ? LoadMbrola(host::DataRoot(), error) : LoadBuiltin(host::DataRoot(), error))) {
    std::fprintf(stderr, "zeltra-pronounce: %s\n", error.c_str());
    return false;
  }
  // The same flag picks the voice and output mode here and the parser in Measure; the two must
  // agree, or IPA would be read as phoneme names.
  Reference ref{o.espeak, mbrola};
  std::vector<std::vector<std::string>> out;
  if (!words.empty()) {
    if (!RunWords(ref, words, out, error)) {
      std::fprintf(stderr, "zeltra-pronounce: %s\n", error.c_str());
      return false;
    }
    Tally t;
    Measure(mbrola, false, words, out, o.show, t);
    Report(name, "word list", t, o.top);
  }
  if (!sentences.empty()) {
    if (!RunTexts(ref, sentences, out, error)) {
      std::fprintf(stderr, "zeltra-pronounce: %s\n", error.c_str());
      return false;
    }
    Tally t;
    Measure(mbrola, true, sentences, out, o.show, t);
    Report(name, "sentences", t, o.top);
  }
  return true;
}

// An option that takes a value matches only if another argument follows, and steps over it with
// ++i. As the last argument, "--words" matches no branch, since the dictionary branch refuses a
// leading "--", and so ends in the usage text.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--front" && hasValue) {
      const std::string f = argv[++i];
      o.builtin = f == "builtin" || f == "both";
      // With "mbrola" the first test clears builtin and this one sets mbrola; an unknown name
      // clears both and is refused.
      o.mbrola = f == "mbrola" || f == "both";
      if (!o.builtin && !o.mbrola) return false;
    } else if (a == "--words" && hasValue) {
      o.words = argv[++i];
    } else if (a == "--sentences" && hasValue) {
      o.sentences = argv[++i];
    } else if (a == "--top" && hasValue) {
      // atoi gives 0 for text that is not a number; for --draw that means measuring mode.
      o.top = std::atoi(argv[++i]);
    } else if (a == "--espeak" && hasValue) {
      o.espeak = argv[++i];
    } else if (a == "--draw" && hasValue) {
      o.draw = std::atoi(argv[++i]);
    } else if (a == "--seed" && hasValue) {
      o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--show") {
      o.show = true;
    } else if (!a.starts_with("--") && o.dictionary.empty()) {
      o.dictionary = a;
    } else {
      return false;
    }
  }
  // Drawing needs a dictionary, measuring needs at least one of the two lists.
  return o.draw > 0 ? !o.dictionary.empty() : !(o.words.empty() && o.sentences.empty());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: zeltra-pronounce [--front builtin|mbrola|both] [--words FILE]\n"
                 "         [--sentences FILE] [--top N] [--show] [--espeak PROGRAM]\n"
                 "       zeltra-pronounce --draw N --seed S DICTIONARY\n");
    return 2;
  }
  // Drawing ends the run here, before any list or front-end data is loaded. The exit status is 2
  // for bad usage and 1 for a failure while working.
  if (o.draw > 0) return DrawWords(o.dictionary, o.draw, o.seed) ? 0 : 1;
  std::vector<std::string> words, sentences;
  if ((!o.words.empty() && !ReadList(o.words, words)) ||
      (!o.sentences.empty() && !ReadList(o.sentences, sentences))) {
    std::fprintf(stderr, "zeltra-pronounce: cannot read the lists\n");
    return 1;
  }
  // A failure in the built-in run ends the program before the MBROLA run starts.
  if (o.builtin && !RunFront(false, o, words, sentences)) return 1;
  if (o.mbrola && !RunFront(true, o, words, sentences)) return 1;
  // The pairs are gathered by MbrolaWords while Measure runs, so they can be printed only after
  // RunFront. When no diphone list was loaded nothing is noted, and the count is 0.
  if (o.mbrola) {
    std::printf("MBROLA front end: %zu pairs the voice lacks\n", MissingDiphones().size());
    for (const auto& [pair, texts] : MissingDiphones()) {
      std::string examples;
      for (const std::string& t : texts) examples += (examples.empty() ? "" : ", ") + t;
      std::printf("  %-8s %s\n", pair.c_str(), examples.c_str());
    }
  }
  return 0;
}
