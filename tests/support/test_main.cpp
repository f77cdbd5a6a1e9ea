// The main of every test program: before each test, every module's state
// is put back as a fresh process has it, so that a program passes run whole
// as well as one test to a process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/module_state.h"

namespace {

class FreshModuleStates final : public ::testing::EmptyTestEventListener {
 public:
  // Before the fixture is made, so that its constructor and SetUp see the
  // fresh states too.
  void OnTestStart(const ::testing::TestInfo&) override { host::ResetModuleStates(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModuleStates);
  return RUN_ALL_TESTS();
}
