// The editor's work on a full document: loading, sorting, searching and
// saving 5000 lines. The exchange sort is timed beside the library sort it
// replaced, on the same lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "editor/document.h"
#include "editor/line_store.h"
#include "host/cp1252.h"
#include "host/text_file.h"

namespace {

// 5000 lines of Portuguese-like words, 10 to 120 characters, some accented.
std::string MakeFile() {
  static const char* words[] = {"casa", "azul", "ação", "é", "computador", "linha", "arquivo", "não",
                                "texto", "ordenação", "Brasil", "123", "fim"};
  std::mt19937 rng(5000);
  std::string out;
  for (int i = 0; i < editor::kMaxLines; ++i) {
    const std::size_t length = 10 + rng() % 110;
    std::string line;
    while (line.size() < length) line += std::string(words[rng() % 13]) + " ";
    out += line + "\r\n";
  }
  return out;
}

const std::string& File() {
  static const std::string file = MakeFile();
  return file;
}

std::string TempPath() {
  return (std::filesystem::temp_directory_path() / "quiled-bench.txt").string();
}

void BM_LoadFromDisk(benchmark::State& state) {
  const std::string path = TempPath();
  host::SaveTextFile(path, File());
  for (auto _ : state) {
    const auto bytes = host::ReadTextFile(path);
    auto doc = editor::SplitText(*bytes, false);
    benchmark::DoNotOptimize(doc.lines.data());
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * File().size()));
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

// 5000 full lines of 250 characters, UTF-8 with accents, as a store full to
// the brim is read: /0 in Portuguese, /1 in ASCII alone.
std::string FullLines(bool ascii) {
  static const char* words[] = {"casa", "azul", "ação", "é", "computador", "linha", "arquivo", "não",
                                "texto", "ordenação", "Brasil", "123", "fim"};
  std::mt19937 rng(250);
  std::string out;
  for (int i = 0; i < editor::kMaxLines; ++i) {
    std::string line;
    while (host::Utf8ToCp1252(line).size() < editor::kMaxLineLength) {
      std::string w = words[rng() % 13];
      if (ascii && host::Utf8ToCp1252(w).size() != w.size()) w = "palavra";
      line += w + " ";
    }
    while (host::Utf8ToCp1252(line).size() > editor::kMaxLineLength) line.pop_back();
    out += line + "\n";
  }
  return out;
}

void BM_LoadFullLines(benchmark::State& state) {
  const std::string path = TempPath();
  const std::string file = FullLines(state.range(0) == 1);
  host::SaveTextFile(path, file);
  for (auto _ : state) {
    const auto bytes = host::ReadTextFile(path);
    auto doc = editor::SplitText(*bytes, false);
    benchmark::DoNotOptimize(doc.lines.data());
    if (doc.lines.size() != editor::kMaxLines) state.SkipWithError("not 5000 held lines");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadFullLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  const auto doc = editor::SplitText(File(), false);
  for (auto _ : state) {
    state.PauseTiming();
    editor::Lines lines = doc.lines;
    state.ResumeTiming();
    editor::SortAscending(lines);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

// The exchange sort: every pair (i, j > i) swapped when out of order.
void BM_SortExchange(benchmark::State& state) {
  const auto doc = editor::SplitText(File(), false);
  for (auto _ : state) {
    state.PauseTiming();
    editor::Lines lines = doc.lines;
    state.ResumeTiming();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        if (editor::LineLess(lines[j], lines[i])) lines[i].swap(lines[j]);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_SortExchange)->Unit(benchmark::kMillisecond);

// A full store: 5000 lines of 250 characters. The word searched for is in
// line 4990 only; the other one is in no line, so every byte is looked at.
editor::Lines FullLines() {
  static const char* words[] = {"casa", "azul", "ação", "é", "computador", "linha", "arquivo", "não",
                                "texto", "ordenação", "Brasil", "123", "fim"};
  std::mt19937 rng(250);
  editor::Lines lines;
  for (int i = 0; i < editor::kMaxLines; ++i) {
    std::string line = i == 4989 ? host::Utf8ToCp1252("paralelepípedo ") : std::string();
    while (line.size() < editor::kMaxLineLength) line += host::Utf8ToCp1252(words[rng() % 13]) + " ";
    line.resize(editor::kMaxLineLength);
    lines.push_back(line);
  }
  return lines;
}

// F5's search from line 1: range(0) 1 finds a word near the end, 0 a word
// that no line holds.
void BM_Search(benchmark::State& state) {
  static const editor::Lines lines = FullLines();
  const bool found = state.range(0) != 0;
  const std::string word = host::Utf8ToCp1252(found ? "paralelepípedo" : "paralelogramo");
  int at = 0;
  for (auto _ : state) {
    at = editor::FindLine(lines, 0, word);
    benchmark::DoNotOptimize(at);
  }
  if (at != (found ? 4989 : -1)) state.SkipWithError("the search answered the wrong line");
  state.SetLabel(found ? "found in line 4990" : "not found");
  state.SetBytesProcessed(state.iterations() * (found ? 4990 : 5000) *
                          static_cast<std::int64_t>(editor::kMaxLineLength));
}
BENCHMARK(BM_Search)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SaveToDisk(benchmark::State& state) {
  const auto doc = editor::SplitText(File(), false);
  const std::string path = TempPath();
  for (auto _ : state) {
    const std::string bytes = editor::JoinText(doc.lines, doc.origins, doc.format);
    benchmark::DoNotOptimize(host::SaveTextFile(path, bytes));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
