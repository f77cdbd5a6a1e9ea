// Faults while saving on a real machine: a file system that fills up in the
// middle of the new copy, and the program killed while it saves a large
// document. Whatever happens, the file on disk is the old one or the new
// one, complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/text_file.h"
#include "run_program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using reliability::Installation;

// A tmpfs of 64 KiB mounted for the test; skipped where the machine does
// not let us mount one (not root, or in a container without the right).
class FullFileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = inst_.Root() + "/small";
    fs::create_directories(dir_);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount(dir_.c_str());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  Installation inst_;
  std::string dir_;
  bool mounted_ = false;
};

TEST_F(FullFileSystem, ASaveThatDoesNotFitLeavesTheOldFile) {
  const std::string old(20000, 'v');
  const std::string path = dir_ + "/texto.txt";
  reliability::WriteAll(path, old);
  EXPECT_FALSE(host::SaveTextFile(path, std::string(100000, 'n')));
  EXPECT_EQ(reliability::ReadAll(path), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"texto.txt"});  // the partial copy is gone
  // Room again: the same save goes through.
  EXPECT_TRUE(host::SaveTextFile(path, std::string(30000, 'n')));
  EXPECT_EQ(reliability::ReadAll(path), std::string(30000, 'n'));
}

TEST_F(FullFileSystem, TheEditorSaysTheSaveFailedAndTheFileStays) {
  // 30,000 bytes of text and 20,000 of another file: no room for a second copy.
  std::string old;
  for (int i = 0; i < 300; ++i) old += std::string(98, 'a' + i % 26) + "\r\n";
  reliability::WriteAll(dir_ + "/lista.txt", old);
  reliability::WriteAll(dir_ + "/outro", std::string(20000, 'o'));
  reliability::WriteAll(inst_.Run("keys"), "novo<F2>");
  const auto r = inst_.Start("quiled", "--headless --keys keys --sound-log sound.log --screen-log screen.log '" +
                                           dir_ + "/lista.txt'");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(reliability::ReadAll(dir_ + "/lista.txt"), old);
  const std::string sound = reliability::ReadAll(inst_.Run("sound.log"));
  const std::size_t failed = sound.find("MEERRGRV");
  EXPECT_NE(failed, std::string::npos) << sound;
  EXPECT_NE(sound.find("MEUSEF2", failed), std::string::npos) << sound;
  EXPECT_EQ(sound.find("MEARQGRV"), std::string::npos) << sound;
}

// The program saves a document of 5000 full lines again and again and is
// killed at a different moment each time.
TEST(KilledWhileSaving, TheFileIsTheOldOrANewOneComplete) {
  Installation inst;
  std::string rest;
  for (int i = 1; i < 5000; ++i) rest += std::string(250, static_cast<char>('a' + i % 26)) + "\r\n";
  const std::string old = "inicio\r\n" + rest;
  const std::string path = inst.Run("grande.txt");
  std::string keys;
  for (int i = 0; i < 150; ++i) keys += "b<F2>";
  reliability::WriteAll(inst.Run("keys"), keys);

  const std::string program = ZELTRA_BINARY_DIR "/bin/quiled";
  const std::string root = "ZELTRA_ROOT=" + inst.Root() + "/data";
  const std::string config = "XDG_CONFIG_HOME=" + inst.Root() + "/config";
  int newSeen = 0;
  // Later rounds wait longer, so a slow (sanitizer) build also gets killed
  // in the middle of its saves.
  for (int round = 0; round < 30 && (round < 12 || newSeen == 0); ++round) {
    reliability::WriteAll(path, old);
    std::vector<std::string> args = {program, "--headless", "--keys", inst.Run("keys"), path};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {root, config, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 35 * round + (round >= 12 ? 100 * (round - 11) : 0)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    const std::string now = reliability::ReadAll(path);
    if (now == old) continue;
    // A new copy: some b's typed before "inicio", the rest untouched.
    const std::size_t bs = now.find_first_not_of('b');
    ASSERT_GT(bs, 0u) << "round " << round << ": neither the old file nor a new one";
    ASSERT_EQ(now.substr(bs), old) << "round " << round << ": a new file, but not complete";
    ++newSeen;
  }
  // The kills must have landed during the saves, not all before the first.
  EXPECT_GT(newSeen, 0);

  // What the killed saves left beside the file is recognisable, and the
  // next save that goes through removes it.
  reliability::WriteAll(inst.Run("keys"), "c<F2><Esc>s");
  const auto r = inst.Start("quiled", "--headless --keys keys grande.txt");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(inst.Run("")))
    if (e.path().filename() != "keys") left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"grande.txt"});
}

}  // namespace
