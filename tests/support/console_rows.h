// Reading a console row back as text, for the console tests.
#pragma once

#include <string>

#include "console/console.h"

namespace testing_support {

// The characters of a row (1-based), trailing blanks cut.
inline std::string Row(int row) {
  std::string s;
  for (int c = 1; c <= console::ScreenColumns; ++c) s += static_cast<char>(console::ScreenCharAt(c, row));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace testing_support
