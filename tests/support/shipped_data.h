// Tests of the installation data the build makes. A build configured
// without it (-DZELTRA_DATA=OFF) skips them; in any other build a missing
// piece is a failure, so that no test drops out unseen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#define ZELTRA_REQUIRE_BUILT_DATA(path)                                            \
  do {                                                                             \
    const std::string zeltra_needed_ = (path);                                     \
    if (!std::filesystem::exists(zeltra_needed_)) {                                \
      if (ZELTRA_DATA_BUILT) FAIL() << "the build did not make " << zeltra_needed_; \
      GTEST_SKIP() << "built without the installation data: no " << zeltra_needed_; \
    }                                                                              \
  } while (0)
