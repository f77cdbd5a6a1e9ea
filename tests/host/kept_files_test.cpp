// Files kept in memory: used again without being read again, read again
// when the file on disk changes, and read through InputFile with the same
// results as the file itself.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "host/files.h"
#include "host/ini.h"
#include "host/paths.h"
#include "support/test_support.h"

namespace {

using host::KeptKind;
using testing_support::TempFolder;

// A file just written is read again at each use until it is a little
// older (its stamp could miss a change made within the same tick).
void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

class KeptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetEnv("ZELTRA_ROOT", root.path());
    host::ResetPathCache();
  }
  void TearDown() override { host::ResetPathCache(); }
  TempFolder root;
};

TEST_F(KeptFiles, AFileUsedAgainIsNotReadAgain) {
  root.Write("som/_65.wav", "first");
  Settle();
  for (KeptKind kind : {KeptKind::kRecording, KeptKind::kConfiguration}) {
    const auto a = host::KeptFile("c:\\som\\_65.wav", kind);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, "first");
    EXPECT_EQ(host::KeptFile("c:\\som\\_65.wav", kind), a);  // the same bytes, not a new read
  }
  // A just-written file is read again each time.
  root.Write("som/_66.wav", "fresh");
  const auto fresh = host::KeptFile("c:\\som\\_66.wav", KeptKind::kRecording);
  EXPECT_NE(host::KeptFile("c:\\som\\_66.wav", KeptKind::kRecording), fresh);
}

TEST_F(KeptFiles, AChangedFileIsReadAgain) {
  const std::string path = root.Write("windows/ZELTRA.INI", "one");
  Settle();
  ASSERT_EQ(*host::KeptFile(path, KeptKind::kConfiguration), "one");
  Settle();  // also past the configuration's 50 ms between checks
  // Same size, modification time put back: the change time still tells.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  root.Write("windows/ZELTRA.INI", "two");
  const timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(*host::KeptFile(path, KeptKind::kConfiguration), "two");
  Settle();
  root.Write("windows/ZELTRA.INI", "three");
  EXPECT_EQ(*host::KeptFile(path, KeptKind::kConfiguration), "three");
  // Just written, so not trusted by its stamp: each use reads it again,
  // even when it changes again within one tick of the file system's clock.
  root.Write("windows/ZELTRA.INI", "forty");
  EXPECT_EQ(*host::KeptFile(path, KeptKind::kConfiguration), "forty");
  std::filesystem::remove(path);
  EXPECT_EQ(host::KeptFile(path, KeptKind::kConfiguration), nullptr);
  root.Write("windows/ZELTRA.INI", "back");
  EXPECT_EQ(*host::KeptFile(path, KeptKind::kConfiguration), "back");
}

// A recording is checked at most once a second (key echoes then make no
// system call: bench/key_echo_calls.sh counts them); a change is heard once
// that second has passed.
TEST_F(KeptFiles, ARecordingChangedOnDiskIsHeardAgain) {
  const std::string path = root.Write("som/_44.wav", "virgula");
  Settle();
  ASSERT_EQ(*host::KeptFile(path, KeptKind::kRecording), "virgula");
  root.Write("som/_44.wav", "comma!!");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(*host::KeptFile(path, KeptKind::kRecording), "comma!!");
}

TEST_F(KeptFiles, WhatIsNotKept) {
  root.Write("big.wav", std::string((4u << 20) + 1, 'x'));
  EXPECT_EQ(host::KeptFile("c:\\big.wav", KeptKind::kRecording), nullptr);  // streamed instead
  EXPECT_EQ(host::KeptFile("c:\\missing.wav", KeptKind::kRecording), nullptr);
  EXPECT_EQ(host::KeptFile("relative.wav", KeptKind::kRecording), nullptr);
  std::filesystem::create_directories(root.path() + "/folder.wav");
  EXPECT_EQ(host::KeptFile("c:\\folder.wav", KeptKind::kRecording), nullptr);
  // The recording opens all the same, from the file.
  EXPECT_TRUE(host::OpenRecording("c:\\big.wav").IsOpen());
  EXPECT_FALSE(host::OpenRecording("c:\\missing.wav").IsOpen());
}

TEST_F(KeptFiles, ReadingFromMemoryAnswersAsTheFile) {
  // Small, and across the first piece of a file whose pieces are kept.
  for (const std::size_t length : {std::size_t{300}, std::size_t{65536 + 300}})
  for (const bool whole : {true, false}) {
  const std::string bytes = testing_support::Samples(length);
  const std::string path = root.Write("x.wav", bytes);
  host::InputFile file(path);
  // Held whole in memory, or read piece by piece and kept.
  host::InputFile memory = whole ? host::InputFile(std::make_shared<const std::string>(bytes)) : host::KeepPiecesOf(path);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_TRUE(memory.IsOpen());
  EXPECT_EQ(memory.Size(), file.Size());
  // Reads in a row, seeks inside, at and past the end, reads at offsets.
  struct Step { char op; std::uint64_t at; std::size_t n; };
  const Step steps[] = {{'r', 0, 12}, {'r', 0, 100}, {'s', 290, 0}, {'r', 0, 50}, {'r', 0, 5},
                        {'s', 300, 0}, {'r', 0, 1}, {'s', 5000, 0}, {'r', 0, 10}, {'a', 250, 100},
                        {'a', 300, 4}, {'a', 9999, 4}, {'a', 0, 300}, {'s', 3, 0}, {'r', 0, 400},
                        {'a', 65530, 20}, {'s', 65000, 0}, {'r', 0, 1000}, {'a', 65536, 400}, {'a', 0, 70000}};
  for (const Step& s : steps) {
    std::string a(s.n, '\0'), b(s.n, '\0');
    if (s.op == 's') {
      EXPECT_EQ(memory.Seek(s.at), file.Seek(s.at)) << "seek " << s.at;
      continue;
    }
    const std::size_t fromFile = s.op == 'r' ? file.Read(a.data(), s.n) : file.ReadAt(s.at, a.data(), s.n);
    const std::size_t fromMemory = s.op == 'r' ? memory.Read(b.data(), s.n) : memory.ReadAt(s.at, b.data(), s.n);
    EXPECT_EQ(fromMemory, fromFile) << s.op << " " << s.at << " " << s.n;
    EXPECT_EQ(b.substr(0, fromMemory), a.substr(0, fromFile));
  }
  host::InputFile moved = std::move(memory);
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_FALSE(memory.IsOpen());  // NOLINT: moved from on purpose
  moved.Close();
  EXPECT_FALSE(moved.IsOpen());
  }
  EXPECT_FALSE(host::KeepPiecesOf("c:\\missing.dif").IsOpen());
}

TEST_F(KeptFiles, TheConfigurationIsParsedAgainWhenItChanges) {
  testing_support::SetEnv("ZELTRA_WINDIR", root.path() + "/windows");
  root.Write("windows/ZELTRA.INI", "[TRADUTOR]\nVOZ=1\n");
  EXPECT_EQ(host::GetPrivateProfileString("TRADUTOR", "VOZ", "", 80, "ZELTRA.INI"), "1");
  EXPECT_EQ(host::GetPrivateProfileString("tradutor", "voz", "", 80, "ZELTRA.INI"), "1");
  root.Write("windows/ZELTRA.INI", "[TRADUTOR]\nVOZ=2\n");
  EXPECT_EQ(host::GetPrivateProfileString("TRADUTOR", "VOZ", "", 80, "ZELTRA.INI"), "2");
  root.Write("windows/ZELTRA.INI", "[TRADUTOR]\nSAPI=S\nVOZ=3\n");
  EXPECT_EQ(host::GetPrivateProfileString("TRADUTOR", "VOZ", "", 80, "ZELTRA.INI"), "3");
  std::filesystem::remove(root.path() + "/windows/ZELTRA.INI");
  EXPECT_EQ(host::GetPrivateProfileString("TRADUTOR", "VOZ", "none", 80, "ZELTRA.INI"), "none");
  ::unsetenv("ZELTRA_WINDIR");
}

}  // namespace
