// Inputs the fuzzers found faults with, kept as they were cut down.
#include <gtest/gtest.h>

#include <string>

#include "host/key_script.h"

namespace {

// A function key number is read digit by digit; a long run of digits once
// overflowed the number before it was refused.
TEST(KeyScriptRegressions, FunctionKeyNumbers) {
  struct Case {
    const char* script;
    bool parses;
  };
  const Case cases[] = {
      {"<F2222222222222222222222>", false}, {"<F13>", false}, {"<F0>", false}, {"<F12>", true}, {"<F012>", true},
      {"<Ctrl+Alt+F99999999999>", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto keys = host::ParseKeyScript(c.script, &error);
    EXPECT_EQ(keys.has_value(), c.parses) << c.script;
    if (!c.parses) {
      EXPECT_FALSE(error.empty()) << c.script;
    }
  }
}

}  // namespace
