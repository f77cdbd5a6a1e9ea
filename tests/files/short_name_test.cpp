// 8.3 aliases of a folder's names.
#include "files/short_name.h"

#include <gtest/gtest.h>

#include <set>

#include "host/cp1252.h"

using namespace host::literals;

namespace {

TEST(ShortName, ValidShortNamesAreTheirOwnAlias) {
  for (const char* name : {"CARTA.TXT", "carta.txt", "README", "A_B-C~1.X", "12345678.123"})
    EXPECT_TRUE(files::IsShortName(name)) << name;
  for (const char* name : {"carta.text", "123456789", "a b.txt", "a.b.c", "a+b.txt", ".bashrc", "x."})
    EXPECT_FALSE(files::IsShortName(name)) << name;
}

TEST(ShortName, AliasesAsWindowsMakesThem) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> aliases;
  };
  const Case cases[] = {
      {{"Relatorio anual.txt"}, {"RELATO~1.TXT"}},
      {{"carta.text"}, {"CARTA~1.TEX"}},
      {{"a+b,c.txt"}, {"A_B_C~1.TXT"}},
      {{"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
      {{"semextensao_longo"}, {"SEMEXT~1"}},
      {{".config.ini"}, {"CONFIG~1.INI"}},
      // Clashes take the next number; the base shrinks for two digits.
      {{"documento um.txt", "documento dois.txt", "DOCUME~1.TXT"},
       {"DOCUME~2.TXT", "DOCUME~3.TXT", "DOCUME~1.TXT"}},
      {{std::string("Relatório final.doc"_w)}, {std::string("RELATÓ~1.DOC"_w)}},
  };
  for (const Case& c : cases) EXPECT_EQ(files::ShortNames(c.names), c.aliases) << c.names[0];
}

TEST(ShortName, TenthClashUsesFiveCharacters) {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back("planilha " + std::to_string(i) + ".csv");
  const auto aliases = files::ShortNames(names);
  EXPECT_EQ(aliases[0], "PLANIL~1.CSV");
  EXPECT_EQ(aliases[8], "PLANIL~9.CSV");
  EXPECT_EQ(aliases[9], "PLANI~10.CSV");
}

// The aliases of a large folder are the ones a count from 1 for each name
// gives: names that share six characters, names that share only five (the
// ~10 and later aliases), and real short names already holding a number.
// The count from 1 is done here the slow way, over the aliases already made.
TEST(ShortName, ALargeFolderGetsTheAliasesOfACountFromOne) {
  std::vector<std::string> names = {"RELATO~3.TXT", "RELATX~1.TXT", "RELAT~12.TXT"};
  for (int i = 0; i < 30; ++i) names.push_back("relatorio " + std::to_string(i) + ".txt");
  for (int i = 0; i < 15; ++i) names.push_back("relatxyz " + std::to_string(i) + ".txt");
  names.push_back("relatorio.md");
  const auto aliases = files::ShortNames(names);
  std::set<std::string> taken(names.begin(), names.begin() + 3);
  for (std::size_t i = 3; i < names.size(); ++i) {
    const std::string& alias = aliases[i];
    const std::size_t tilde = alias.find('~');
    ASSERT_NE(tilde, std::string::npos) << alias;
    const int n = std::stoi(alias.substr(tilde + 1));
    for (int smaller = 1; smaller < n; ++smaller) {
      const std::string tail = "~" + std::to_string(smaller);
      const std::string base = names[i].substr(0, 6) == "relato" ? "RELATO" : "RELATX";
      const std::string ext = alias.substr(alias.find('.'));
      EXPECT_TRUE(taken.count(base.substr(0, 8 - tail.size()) + tail + ext)) << names[i] << " skipped " << smaller;
    }
    EXPECT_TRUE(taken.insert(alias).second) << "twice: " << alias;
  }
  EXPECT_EQ(aliases[3], "RELATO~1.TXT");
  EXPECT_EQ(aliases[5], "RELATO~4.TXT");  // ~3 is a real name's
  EXPECT_EQ(aliases.back(), "RELATO~1.MD");
}

}  // namespace
