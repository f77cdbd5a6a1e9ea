// The editor under load: a script of 10,000 keys on a document of 5000
// lines of 250 characters runs to its end headless, and a second run of
// the same passes needs no more memory than the first.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using reliability::Installation;

// One pass of 100 keys: moving, typing, deleting, paging, a line split,
// and a save at the top; every pass starts and ends on the first line, so
// each does the same work and a later one may not need more memory.
std::string Pass() {
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += "<Down><End><Backspace>z<Home><Right><Delete>y<Ctrl+Right><Up>";  // 80
  keys += "<PgDn><PgDn><PgUp><Ctrl+PgDn><Ctrl+PgUp><Enter>novo<Down><Down>";                          // 12
  keys += "<Left><Right><Shift+Right><Shift+Left><Home><End><Ctrl+PgUp><F2>";  // 8: back to the top, save
  return keys;
}

std::string Document() {
  std::string doc;
  for (int i = 0; i < 5000; ++i) {
    std::string line(250, static_cast<char>('a' + i % 26));
    for (std::size_t j = 9; j < line.size(); j += 10) line[j] = ' ';
    doc += line + "\r\n";
  }
  return doc;
}

// The peak resident size of one program run, in KiB; -1 when it did not
// end by itself with code 0.
long PeakKiB(const Installation& inst, int passes) {
  std::string keys;
  for (int i = 0; i < passes; ++i) keys += Pass();
  reliability::WriteAll(inst.Run("keys"), keys);
  reliability::WriteAll(inst.Run("grande.txt"), Document());
  const std::string program = ZELTRA_BINARY_DIR "/bin/quiled";
  std::vector<std::string> args = {program, "--headless", "--keys", inst.Run("keys"), inst.Run("grande.txt")};
  // glibc raises its mmap threshold once a large block is freed, so later
  // saves take their file image from the heap and the peak creeps with the
  // number of saves, more or less as the machine's load orders things; a
  // fixed threshold measures what the editor itself keeps.
  std::vector<std::string> env = {"ZELTRA_ROOT=" + inst.Root() + "/data", "XDG_CONFIG_HOME=" + inst.Root() + "/config",
                                  "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072"};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  struct rusage use {};
  if (::wait4(pid, &status, 0, &use) != pid) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return use.ru_maxrss;
}

TEST(EditorUnderLoad, TenThousandKeysRunToTheEndAndMemoryStaysFlat) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under AddressSanitizer the peak size measures its quarantine, not the editor";
#endif
  Installation once;
  const long first = PeakKiB(once, 100);  // 10,000 keys
  ASSERT_GT(first, 0) << "the run of 10,000 keys did not end by itself";
  Installation twice;
  const long second = PeakKiB(twice, 200);
  ASSERT_GT(second, 0);
  // The same passes again may not keep memory. The host holds the whole key
  // script before it is typed (a parsed key and its share of the text and
  // the queue, under 64 bytes), so the longer script itself may take that
  // much more; beyond it, 1 MiB of slack for the allocator.
  const long scriptKiB = 100L * 100 * 64 / 1024;  // 10,000 more keys
  EXPECT_LE(second, first + scriptKiB + 1024)
      << "first " << first << " KiB, after twice the keys " << second << " KiB";
}

}  // namespace
