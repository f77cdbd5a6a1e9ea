// The editor's work on a full document: loading, sorting and saving 5000
// lines. The exchange sort is timed beside the library sort it replaced,
// on the same lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "editor/document.h"
#include "editor/line_store.h"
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

void BM_SaveToDisk(benchmark::State& state) {
  const auto doc = editor::SplitText(File(), false);
  const std::string path = TempPath();
  for (auto _ : state) {
    const std::string bytes = editor::JoinText(doc.lines, doc.encoding);
    benchmark::DoNotOptimize(host::SaveTextFile(path, bytes));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
