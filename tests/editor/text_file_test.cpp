// The save beside the file: complete or nothing, permissions kept, links
// followed; every failing step leaves the old file as it was.
#include "host/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "host/cp1252.h"
#include "support/temp_folder.h"
#include "support/test_support.h"

using namespace host::literals;
namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
 protected:
  // The failing step is set through a free function, outside the fixture, so it is cleared here
  // even when an ASSERT ends a test early.
  void TearDown() override {
    host::FailSaveAtForTests(host::SaveStep::kNone);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) { return testing_support::Slurp(path); }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call reads or replaces it. Binary mode keeps "\r\n" as given.
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Counting the folder's entries reveals a temporary file that a save left behind.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
  // its value from this one.
  testing_support::TempFolder folder_{"quiled-save"};
  const fs::path dir_ = folder_.dir();
};

TEST_F(TextFileTest, ReplacesTheFileAndKeepsItsPermissions) {
  const std::string f = Path("carta.txt");
  Write(f, "velho\r\n");
  ::chmod(f.c_str(), 0640);
  ASSERT_TRUE(host::SaveTextFile(f, "novo\r\n"));
  EXPECT_EQ(Read(f), "novo\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  // st_mode also carries the file type; the mask leaves the permission bits alone.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(), 1u);  // nothing left beside it
}

TEST_F(TextFileTest, CreatesANewFile) {
  const std::string f = Path("nova.txt");
  ASSERT_TRUE(host::SaveTextFile(f, "x\r\n"));
  EXPECT_EQ(Read(f), "x\r\n");
}

TEST_F(TextFileTest, EveryFailingStepLeavesTheOldFile) {
  const std::string f = Path("carta.txt");
  for (host::SaveStep step : {host::SaveStep::kCreate, host::SaveStep::kWrite, host::SaveStep::kFlush,
                              host::SaveStep::kRename}) {
    // Written again for each step, so that every round starts from the old text whatever the round
    // before did.
    Write(f, "o que o usuário tinha\r\n");
    host::FailSaveAtForTests(step);
    EXPECT_FALSE(host::SaveTextFile(f, std::string(100000, 'n'))) << static_cast<int>(step);
    EXPECT_EQ(Read(f), "o que o usuário tinha\r\n") << static_cast<int>(step);
    // One entry means that the failed save also removed whatever it had created beside the file.
    EXPECT_EQ(EntryCount(), 1u) << static_cast<int>(step);
  }
}

TEST_F(TextFileTest, MissingFolderFails) {
  // The folder "nao" does not exist, and a save reports failure instead of creating it.
  EXPECT_FALSE(host::SaveTextFile(Path("nao/existe.txt"), "x"));
}

TEST_F(TextFileTest, FollowsASymbolicLink) {
  const std::string target = Path("alvo.txt");
  const std::string link = Path("link.txt");
  Write(target, "velho");
  fs::create_symlink(target, link);
  ASSERT_TRUE(host::SaveTextFile(link, "novo"));
  // Renaming the new file over the link itself would turn the link into a plain file and leave the
  // target with "velho".
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "novo");
  EXPECT_TRUE(host::SameTextFile(link, target));
  EXPECT_FALSE(host::SameTextFile(link, Path("outro.txt")));
}

TEST_F(TextFileTest, NamesHeldInWindows1252FindUtf8Files) {
  Write(Path("ação.txt"), "conteúdo");
  // Only the file name is in Windows-1252 here; the file on disk was created with the UTF-8 bytes
  // of this source. The read has to find one from the other.
  const std::string systemName = (dir_.string() + "/") + std::string("ação.txt"_w);
  // A failed read becomes an empty text, which fails the comparison instead of reading an empty
  // optional.
  EXPECT_EQ(host::ReadTextFile(systemName).value_or(""), "conteúdo");
  // A new file gets the UTF-8 name.
  ASSERT_TRUE(host::SaveTextFile(dir_.string() + "/" + std::string("nós.txt"_w), "x"));
  EXPECT_TRUE(fs::exists(dir_ / "nós.txt"));
}

}  // namespace
