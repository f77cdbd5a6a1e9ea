// What a load failure says: the file as this system names it, the line,
// and the system's reason in words.
#include "host/load_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/cp1252.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace host::literals;

class LoadFailureTest : public ::testing::Test {
 protected:
  // Every test starts with one folder and one ordinary file, so a name can be wrong in each way:
  // absent, below a file, or of the other kind.
  void SetUp() override {
    fs::create_directories(root_ / "pasta");
    std::ofstream(root_ / "arquivo.txt") << "x";
  }
  std::string At(const std::string& name) const { return (root_ / name).string(); }
  // This must stay declared before root_, which is initialised from it; members are built in the
  // order of their declaration.
  testing_support::TempFolder folder_{"zeltra-load-failure"};
  const fs::path root_ = folder_.dir();
};

TEST_F(LoadFailureTest, AFileSaysWhyItCannotBeRead) {
  // For "arquivo.txt/dentro" the system gives a different error from that of an absent name (not a
  // directory), yet the user reads the same words for both.
  const struct {
    std::string name;
    std::string_view why;
  } cases[] = {
      {"nada.txt", "não existe"_w},
      {"nada/mais.txt", "não existe"_w},
      {"arquivo.txt/dentro", "não existe"_w},  // a file where a folder should be
      {"pasta", "é uma pasta"_w},
  };
  for (const auto& c : cases) {
    const host::LoadFailure f = host::UnreadableFile(At(c.name));
    EXPECT_EQ(f.file, At(c.name));
    EXPECT_EQ(f.line, 0);
    EXPECT_EQ(f.why, c.why) << c.name;
  }
  // A device can be opened and is no folder, so it needs a reason of its own.
  EXPECT_EQ(host::UnreadableFile("/dev/null").why, "não é um arquivo comum"_w);
}

TEST_F(LoadFailureTest, AFolderSaysWhyItCannotBeEntered) {
  EXPECT_EQ(host::MissingFolder(At("nada")).why, "não existe"_w);
  EXPECT_EQ(host::MissingFolder(At("arquivo.txt")).why, "não é uma pasta"_w);
}

TEST_F(LoadFailureTest, AWindowsNameIsShownAsTheHostFile) {
  // c: is the data root: the user is told where the file really is.
  const host::LoadFailure f = host::UnreadableFile("c:\\kopavi\\nada\\portug.nrl");
  // Only the end of the name is compared, because this fixture does not set the data root and the
  // part before it depends on the environment.
  EXPECT_TRUE(f.file.ends_with("/kopavi/nada/portug.nrl")) << f.file;
  EXPECT_EQ(f.file.find('\\'), std::string::npos) << f.file;
}

TEST_F(LoadFailureTest, TheDescriptionNamesTheLineWhenThereIsOne) {
  const host::LoadFailure atLine = host::FailureAtLine(At("arquivo.txt"), 12, "chave errada: XX");
  EXPECT_EQ(host::WhereOf(atLine), At("arquivo.txt") + ", linha 12");
  EXPECT_EQ(host::Describe(atLine), At("arquivo.txt") + ", linha 12: chave errada: XX");
  const host::LoadFailure whole = host::UnreadableFile(At("nada.txt"));
  EXPECT_EQ(host::Describe(whole), At("nada.txt") + ": " + std::string("não existe"_w));
  // A result made from a failure is false, and one made from nothing is true, so a loader can
  // return either from the same function.
  EXPECT_FALSE(host::LoadResult(whole));
  EXPECT_TRUE(host::LoadResult());
}

}  // namespace
