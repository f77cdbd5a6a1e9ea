// fork, wait, repeat.
#include "workers.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace voicebuild {

unsigned DefaultParallelism() {
  // The processors this process may run on, which a container or taskset
  // may hold below the machine's count.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::clamp(static_cast<unsigned>(CPU_COUNT(&set)), 1u, 8u);
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

std::size_t RunInChildren(std::size_t count, unsigned parallel, const std::function<bool(std::size_t)>& job) {
  parallel = std::max(parallel, 1u);
  std::size_t next = 0, running = 0, failed = 0;
  std::fflush(nullptr);  // nothing buffered may be written twice
  auto reap = [&] {
    int status = 0;
    if (waitpid(-1, &status, 0) > 0) {
      --running;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
  };
  while (next < count || running > 0) {
    if (next < count && running < parallel) {
      const pid_t pid = fork();
      if (pid == 0) {
        const bool ok = job(next);
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);  // no destructors: the parent still owns them
      }
      if (pid < 0) {
        // Out of processes: wait for one to end, or give up on this job.
        if (running > 0) {
          reap();
          continue;
        }
        ++failed;
        ++next;
        continue;
      }
      ++running;
      ++next;
    } else {
      reap();
    }
  }
  return failed;
}

}  // namespace voicebuild
