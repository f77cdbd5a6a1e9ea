// voicebuild: makes the installation data of the data root.
//
//   voicebuild STEP... --out ROOT [--lists DIR] [--jobs N]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "steps.h"

namespace {

void Usage() {
  std::fprintf(stderr, "usage: voicebuild STEP... --out ROOT [--lists DIR] [--jobs N]\nsteps:\n");
  for (const auto& step : voicebuild::AllSteps()) std::fprintf(stderr, "  %-12s %s\n", step.name, step.summary);
}

// Each step runs in a child process of its own: libespeak-ng keeps state
// from one initialisation to the next (and hangs terminating a second one
// in the same process), so a step must not see what an earlier one left.
int RunInChild(const voicebuild::Step& step, const voicebuild::Options& options) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return step.run(options);
  if (pid == 0) _exit(step.run(options));
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return 1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "voicebuild: the %s step ended abnormally\n", step.name);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  voicebuild::Options options;
  std::vector<const voicebuild::Step*> steps;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      options.out = argv[++i];
    } else if (arg == "--lists" && hasValue) {
      options.lists = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      options.jobs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      const voicebuild::Step* found = nullptr;
      for (const auto& step : voicebuild::AllSteps())
        if (arg == step.name) found = &step;
      if (found == nullptr) {
        Usage();
        return 2;
      }
      steps.push_back(found);
    }
  }
  if (steps.empty()) {
    Usage();
    return 2;
  }
  for (const voicebuild::Step* step : steps) {
    const auto start = std::chrono::steady_clock::now();
    const int result = RunInChild(*step, options);
    if (result != 0) return result;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("voicebuild: %s took %.2f s\n", step->name, took.count());
  }
  return 0;
}
