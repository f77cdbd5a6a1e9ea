// The steps voicebuild can run. Each step makes one share of the data root
// and lives in a file of its own; a new step is a new file and one line in
// steps.cpp.
#pragma once

#include <span>
#include <string>

namespace voicebuild {

struct Options {
  std::string out;    // the data root being made
  std::string lists;  // folder of the word lists (*.words)
  unsigned jobs = 0;  // worker processes; 0 picks one per processor
};

struct Step {
  const char* name;
  const char* summary;
  int (*run)(const Options&);  // 0 on success; says what failed on stderr
};

std::span<const Step> AllSteps();

int RunRecordingsStep(const Options& options);
int RunTouchTonesStep(const Options& options);
int RunUnitsStep(const Options& options);

}  // namespace voicebuild
