// 8.3 aliases of a folder's names.
#include "files/short_name.h"

#include <gtest/gtest.h>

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

}  // namespace
