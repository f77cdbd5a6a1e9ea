// The file chooser's list of a folder of 20,000 files whose names share
// their first letters (reports numbered one after another): listing,
// 8.3 aliases and the folded order, as the chooser opens it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_list.h"
#include "files/short_name.h"
#include "host/host.h"
#include "host/paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / "quiled-bench-chooser";
    fs::remove_all(f);
    fs::create_directories(f);
    for (int i = 0; i < 20000; ++i) std::ofstream(f / ("relatorio-" + std::to_string(i) + ".txt")) << "x";
    return f;
  }();
  return folder;
}

void ChooserListOf20000Files(benchmark::State& state) {
  host::InitHostForTests();
  const fs::path old = fs::current_path();
  fs::current_path(Folder());
  for (auto _ : state) {
    const files::Choices c = files::ListChoices("*.*", false);
    benchmark::DoNotOptimize(c.list.data());
    if (c.files != 20000) state.SkipWithError("not every file was listed");
  }
  fs::current_path(old);
}
BENCHMARK(ChooserListOf20000Files)->Unit(benchmark::kMillisecond);

void ShortNamesOf20000ClashingNames(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) names.push_back("relatorio-" + std::to_string(i) + ".txt");
  for (auto _ : state) benchmark::DoNotOptimize(files::ShortNames(names).data());
}
BENCHMARK(ShortNamesOf20000ClashingNames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
