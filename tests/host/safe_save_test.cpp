// The save by Linux name where the e2e cases cannot reach: a write in place
// that fails is undone, another program's change is noticed, names at the
// file system's limit get temporary and emergency names that fit, and the
// emergency copies never replace one another.
#include "host/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/text_file.h"
#include "support/temp_folder.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class SafeSaveTest : public ::testing::Test {
 protected:
  // The step set to fail belongs to the process, not to the fixture. It is cleared here so that a
  // test stopped early by an ASSERT does not make the next one's saves fail.
  void TearDown() override {
    host::FailSaveAtForTests(host::SaveStep::kNone);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) { return testing_support::Slurp(path); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Lists the whole folder, so that a temporary file or backup left behind shows up. Directory
  // order is unspecified, hence the sort.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  testing_support::TempFolder folder_{"quiled-safe"};
  const fs::path dir_ = folder_.dir();
};

TEST_F(SafeSaveTest, AFailedWriteInPlaceIsUndone) {
  // A second name makes the save write in place.
  const std::string f = Path("carta.txt");
  Write(f, "o que o usuário tinha\n");
  // Replacing the file by a rename would leave "outro.txt" with the old text, so a file with two
  // names has to be overwritten where it is.
  fs::create_hard_link(f, Path("outro.txt"));
  for (host::SaveStep step : {host::SaveStep::kWrite, host::SaveStep::kFlush}) {
    host::FailSaveAtForTests(step);
    // The new text is far longer than the old, so undoing it must also cut the file back to its
    // old length. A null stamp means no check for another program's change.
    const host::SaveResult r = host::SaveFile(f, std::string(100000, 'n'), nullptr);
    EXPECT_EQ(r.status, host::SaveStatus::kFailed) << static_cast<int>(step);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(r.stamp, host::StampOf(f));  // so the next save does not take it for another program's change
    EXPECT_EQ(Read(f), "o que o usuário tinha\n") << static_cast<int>(step);
    EXPECT_EQ(Names(), (std::vector<std::string>{"carta.txt", "outro.txt"}));  // the copy of the old text is gone
  }
  host::FailSaveAtForTests(host::SaveStep::kNone);
  ASSERT_EQ(host::SaveFile(f, "novo\n", nullptr).status, host::SaveStatus::kSaved);
  // Reading through the second name proves that both still lead to the same file after the save.
  EXPECT_EQ(Read(Path("outro.txt")), "novo\n");
}

TEST_F(SafeSaveTest, AnotherProgramsChangeIsNoticed) {
  const std::string f = Path("carta.txt");
  Write(f, "lido\n");
  const host::LoadedFile loaded = host::LoadFile(f);
  ASSERT_EQ(loaded.status, host::LoadStatus::kLoaded);
  // The lambdas below capture nothing, so they convert to this plain function pointer.
  struct Case {
    const char* what;
    void (*change)(const std::string&);
  };
  const Case cases[] = {
      {"written", [](const std::string& p) { Write(p, "de outro programa\n"); }},
      {"replaced", [](const std::string& p) {
         // The replacement has the very same bytes, so comparing contents or sizes would miss it;
         // the stamp has to tell one file from another.
         Write(p + ".novo", "lido\n");
         fs::rename(p + ".novo", p);
       }},
      {"removed", [](const std::string& p) { fs::remove(p); }},
  };
  for (const Case& c : cases) {
    Write(f, "lido\n");
    // The order matters: the file is put back first, as the case before may have changed or
    // removed it, then stamped, and only then changed.
    const host::FileStamp stamp = host::StampOf(f);
    c.change(f);
    const std::string before = fs::exists(f) ? Read(f) : "";
    EXPECT_EQ(host::SaveFile(f, "meu\n", &stamp).status, host::SaveStatus::kChangedOnDisk) << c.what;
    // A refused save must not touch the disk, so what the other program did is still there.
    EXPECT_EQ(fs::exists(f) ? Read(f) : "", before) << c.what;
  }
  // A new file that another program made meanwhile.
  const std::string n = Path("novo.txt");
  // A stamp can be taken of a file that does not exist. It records the absence, so a file found
  // there later counts as a change.
  const host::FileStamp none = host::StampOf(n);
  Write(n, "de outro\n");
  EXPECT_EQ(host::SaveFile(n, "meu\n", &none).status, host::SaveStatus::kChangedOnDisk);
  EXPECT_EQ(Read(n), "de outro\n");
}

TEST_F(SafeSaveTest, NamesAtTheLimitFit) {
  for (std::size_t length : {1u, 200u, 241u, 248u, 255u}) {
    const std::string base = std::string(length - 1, 'n') + "a";
    // Six more characters are appended to the prefix to make the temporary name unique, and the
    // total must stay within the 255 bytes a Linux file name may have.
    EXPECT_LE(host::TemporaryPrefix(base).size() + 6, 255u) << length;
    // The four spare bytes leave room for a number at the end, such as "-2" or "-999".
    EXPECT_LE(fs::path(host::EmergencyCopyName(Path(base))).filename().string().size() + 4, 255u) << length;
  }
  // Cut on a character, not inside one: 127 two-byte letters and one more.
  const std::string accents = [] {
    // This comes to 127 * 2 + 1 = 255 bytes, so shortening it by bytes alone could split a letter.
    std::string s;
    for (int i = 0; i < 127; ++i) s += "ã";
    return s + "x";
  }();
  const std::string prefix = host::TemporaryPrefix(accents);
  // "ã" is the bytes C3 A3. A cut between them would leave C3 right before the dot that follows
  // the shortened name.
  EXPECT_EQ(prefix.find("\xC3."), std::string::npos);
  const std::string name = std::string(255, 'n');
  Write(Path(name), "velho\n");
  ASSERT_EQ(host::SaveFile(Path(name), "novo\n", nullptr).status, host::SaveStatus::kSaved);
  EXPECT_EQ(Read(Path(name)), "novo\n");
}

TEST_F(SafeSaveTest, EmergencyCopiesNeverReplaceOneAnother) {
  const std::string f = Path("carta.txt");
  // The first copy has no number and the second starts at 2; the list below gives them in that
  // order.
  EXPECT_EQ(host::WriteEmergencyCopy(f, "primeira", nullptr), f + ".quiled-salvo");
  EXPECT_EQ(host::WriteEmergencyCopy(f, "segunda", nullptr), f + ".quiled-salvo-2");
  EXPECT_EQ(Read(f + ".quiled-salvo"), "primeira");
  EXPECT_EQ(host::EmergencyCopiesOf(f), (std::vector<std::string>{f + ".quiled-salvo", f + ".quiled-salvo-2"}));
  std::string reason;
  // The folder "nao" does not exist, so nothing can be written; an empty name is returned and the
  // reason is filled in.
  EXPECT_EQ(host::WriteEmergencyCopy(Path("nao/existe.txt"), "x", &reason), "");
  EXPECT_FALSE(reason.empty());
}

TEST_F(SafeSaveTest, ALinkToAFileNotMadeYetMakesIt) {
  // The target is relative, so it is found from the folder of the link, not from the current one.
  fs::create_symlink("alvo.txt", Path("atalho.txt"));
  ASSERT_EQ(host::LoadFile(Path("atalho.txt")).status, host::LoadStatus::kMissing);
  ASSERT_EQ(host::SaveFile(Path("atalho.txt"), "novo\n", nullptr).status, host::SaveStatus::kSaved);
  // The save goes through the link and creates its target; a rename onto the link's own name would
  // have replaced the link with a file.
  EXPECT_TRUE(fs::is_symlink(Path("atalho.txt")));
  EXPECT_EQ(Read(Path("alvo.txt")), "novo\n");
}

}  // namespace
