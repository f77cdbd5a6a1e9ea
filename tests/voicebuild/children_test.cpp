// Worker processes: every job runs once, failures and crashes are counted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/temp_folder.h"
#include "workers.h"

namespace {

// Runs jobs through RunInChildren and checks the failure count it returns and the files the jobs
// leave. The proof has to be on disk, since a job in a child process cannot change the test's
// memory. Each job appends one byte to a file named after its index, so a second run of it would
// show as size 2.
TEST(Children, EachJobRunsOnceWhateverTheParallelism) {
  for (unsigned parallel : {1u, 3u, 16u}) {
    const testing_support::TempFolder scratch("voicebuild-children");
    const std::string& folder = scratch.path();
    const std::size_t failed = voicebuild::RunInChildren(10, parallel, [&](std::size_t i) {
      std::ofstream(folder + "/" + std::to_string(i), std::ios::app) << "x";
      return true;
    });
    EXPECT_EQ(failed, 0u);
    std::set<std::string> seen;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      EXPECT_EQ(std::filesystem::file_size(e.path()), 1u) << e.path();
      seen.insert(e.path().filename().string());
    }
    EXPECT_EQ(seen.size(), 10u) << parallel;
  }
}

TEST(Children, FailuresAndCrashesAreCounted) {
  const std::size_t failed = voicebuild::RunInChildren(6, 2, [](std::size_t i) {
    // Index 4 is even and would answer true, so the count reaches 4 only if a killed child counts
    // as failed.
    if (i == 4) std::raise(SIGKILL);
    return i % 2 == 0;
  });
  EXPECT_EQ(failed, 4u);  // 1, 3, 5 answered false; 4 died
}

TEST(Children, NothingToDoIsNotAFailure) {
  EXPECT_EQ(voicebuild::RunInChildren(0, 4, [](std::size_t) { return false; }), 0u);
}

}  // namespace
