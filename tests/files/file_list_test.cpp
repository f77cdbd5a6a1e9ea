// Masks, the folded order and the listing of a real folder.
#include "files/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/cp1252.h"
#include "host/paths.h"
#include "support/temp_folder.h"

using namespace host::literals;

namespace {

// A mask with a dot gets a star at its end; one without a dot gets a star, a dot and a star.
TEST(FileList, SearchMaskAndMatching) {
  EXPECT_EQ(files::SearchMask("*.txt"), "*.txt*");
  EXPECT_EQ(files::SearchMask("carta"), "carta*.*");
  EXPECT_EQ(files::SearchMask("*.*"), "*.**");
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.txt*", "carta.txt", true},   {"*.txt*", "CARTA.TXT", true},  {"*.txt*", "notas.txt.bak", true},
      {"*.txt*", "carta.doc", false},  {"carta*.*", "carta", true},    {"carta*.*", "cartas.doc", true},
      {"carta*.*", "acarta.doc", false}, {"*.**", "Makefile", true},   {"*.**", "a.b", true},
      {"?.txt*", "a.txt", true},       {"?.txt*", "ab.txt", false},    {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
  };
  // Case is ignored, and a dot in the mask can match a name that has none, as Makefile shows. A
  // question mark takes exactly one character, so ab.txt fails.
  for (const Case& c : cases) EXPECT_EQ(files::MaskMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

TEST(FileList, FoldedKeys) {
  EXPECT_EQ(files::FoldedKey("carta"), "CARTA");
  EXPECT_EQ(files::FoldedKey("Ágata"_w), "AGATA");
  EXPECT_EQ(files::FoldedKey("ção"_w), "CAO");
  // Byte 135 gives the same key as the Windows-1252 letter above, so names in either code page
  // sort together.
  EXPECT_EQ(files::FoldedKey(std::string(1, static_cast<char>(135))), "C");   // code page 437 ç
  EXPECT_EQ(files::FoldedKey(std::string(1, static_cast<char>(0xE6))), std::string(1, static_cast<char>(145)));
  EXPECT_EQ(files::FoldedKey(std::string(1, static_cast<char>(0xA9))), std::string(1, static_cast<char>(254)));
}

// The key of Ávila is AVILA, between ALFA and AZUL; by plain bytes it would come after all the
// others. The names themselves keep their spelling.
TEST(FileList, SortPutsAccentedNamesAmongTheirLetter) {
  std::vector<files::SearchRec> list;
  for (std::string_view n : {"beta"_w, "Ávila"_w, "alfa"_w, "Zeta"_w, "azul"_w})
    list.push_back({std::string(n), "", 0, false});
  files::SortFileList(list);
  std::vector<std::string> names;
  for (const auto& r : list) names.push_back(r.longName);
  EXPECT_EQ(names, (std::vector<std::string>{"alfa", std::string("Ávila"_w), "azul", "beta", "Zeta"}));
}

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // The folder's name fits the mask used below, so only its being a folder can keep it out of
    // the list.
    std::filesystem::create_directories(dir_ / "pasta.txt");
    for (const char* n : {"b.txt", "a.txt", ".oculto.txt", "c.doc", "ação.txt", "notas.txt.bak"})
      std::ofstream(dir_ / n) << "x";
    // The listing is given a mask and no path, so it looks in the current folder.
    std::filesystem::current_path(dir_);
  }
  // Leaves the temporary folder before the fixture's members, folder_ among them, are destroyed.
  void TearDown() override {
    std::filesystem::current_path(old_);
  }
  testing_support::TempFolder folder_{"quiled-list"};
  // Initialised from folder_, so it must stay declared after it.
  const std::filesystem::path dir_ = folder_.dir();
  std::filesystem::path old_;
};

TEST_F(ListingTest, ListsMatchingFilesWithoutFoldersOrHiddenOnes) {
  // The mask is widened to *.txt* first, which is why notas.txt.bak is listed.
  const auto list = files::ListMatchingFiles("*.txt");
  std::vector<std::string> names;
  for (const auto& r : list) names.push_back(r.longName);
  // The UTF-8 name is shown in the Windows code page.
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", std::string("ação.txt"_w), "b.txt", "notas.txt.bak"}));
  EXPECT_EQ(list[1].shortName, std::string("ação.txt"_w));
  EXPECT_EQ(list[0].shortName, "a.txt");
  // Two dots make no valid short name: the inner dot goes, NOTASTXT is cut to six characters and
  // ~1 follows.
  EXPECT_EQ(list[3].shortName, "NOTAST~1.BAK");
}

TEST_F(ListingTest, NothingMatches) { EXPECT_TRUE(files::ListMatchingFiles("*.pdf").empty()); }

}  // namespace
