// The dispatcher: routing by type, the wait after a start, and what reaches
// the engine untouched.
#include "engines/dispatcher.h"

#include <gtest/gtest.h>

#include "engines/engine.h"
#include "fake_engine.h"
#include "host/clock.h"
#include "host/host.h"

namespace {

using testing_support::FakeEngine;
using testing_support::gFake;
using testing_support::TakeFakeCalls;
using Calls = std::vector<std::string>;

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override { host::InitHostForTests(); }
};

TEST_F(Dispatcher, TypeSelectsTheEngineSlot) {
  const std::pair<int, int> cases[] = {
      // 3, 5 and 54 have engines of their own; everything else is SAPI 4
      {3, engines::EngineSlotOf(engines::kMbrolaEngine)},
      {5, engines::EngineSlotOf(engines::kSapi5Engine)},
      {54, engines::EngineSlotOf(engines::kSapi54Engine)},
      {0, engines::EngineSlotOf(4)}, {7, engines::EngineSlotOf(4)},
      {-1, engines::EngineSlotOf(4)}, {55, engines::EngineSlotOf(4)}};
  for (const auto& [type, slot] : cases) EXPECT_EQ(engines::EngineSlotOf(type), slot) << type;
  EXPECT_NE(engines::EngineSlotOf(3), engines::EngineSlotOf(5));
  EXPECT_NE(engines::EngineSlotOf(5), engines::EngineSlotOf(54));
  EXPECT_NE(engines::EngineSlotOf(54), engines::EngineSlotOf(4));
}

TEST_F(Dispatcher, EveryCallGoesToTheEngineOfTheTypeStarted) {
  for (int type : {3, 5, 54, 4}) {
    const engines::Engine previous = engines::PlugEngine(type, FakeEngine());
    TakeFakeCalls();
    ASSERT_TRUE(engines::EngineStart(2, 7, -3, type, "out.wav"));
    EXPECT_EQ(engines::EngineType(), type);
    engines::EngineSpeak("Olá, 42!");
    EXPECT_FALSE(engines::EngineBusy(0));
    engines::EngineSilence();
    engines::EngineStop();
    EXPECT_EQ(TakeFakeCalls(), (Calls{"start 2 7 -3 'out.wav'", "busy 1", "speak Olá, 42!",
                                       "busy 0", "silence", "stop"}))
        << "type " << type;
    engines::PlugEngine(type, previous);
  }
}

TEST_F(Dispatcher, OtherTypesShareTheSapi4Engine) {
  engines::PlugEngine(4, FakeEngine());
  for (int type : {0, 7, 99}) {
    TakeFakeCalls();
    EXPECT_TRUE(engines::EngineStart(1, 0, 0, type, ""));
    EXPECT_EQ(TakeFakeCalls(), (Calls{"start 1 0 0 ''", "busy 1"})) << type;
  }
}

TEST_F(Dispatcher, BeforeAnyStartTheSapi4EngineIsAsked) {
  EXPECT_EQ(engines::EngineType(), 4);
  engines::PlugEngine(4, FakeEngine());
  engines::EngineSpeak("nada");
  EXPECT_EQ(TakeFakeCalls(), (Calls{"speak nada"}));
}

TEST_F(Dispatcher, AStartWaitsUntilTheEngineIsIdle) {
  engines::PlugEngine(5, FakeEngine());
  gFake.settlePolls = 3;
  const auto before = host::TickMs();
  ASSERT_TRUE(engines::EngineStart(0, 0, 0, 5, ""));
  EXPECT_EQ(TakeFakeCalls(), (Calls{"start 0 0 0 ''", "busy 1", "busy 1", "busy 1", "busy 1"}));
  EXPECT_GE(host::TickMs() - before, 150u);  // 50 ms between polls
}

TEST_F(Dispatcher, AFailedStartReturnsAtOnce) {
  engines::PlugEngine(54, FakeEngine());
  gFake.startAnswer = false;
  gFake.settlePolls = 3;
  EXPECT_FALSE(engines::EngineStart(0, 0, 0, 54, ""));
  EXPECT_EQ(TakeFakeCalls(), (Calls{"start 0 0 0 ''"}));
  EXPECT_EQ(engines::EngineType(), 54);
}

TEST_F(Dispatcher, AStandInNeverStarts) {
  // Each slot holds its engine, tested with the engine; the stand-in is put in.
  for (int type : {3, 4, 5, 54, 0}) {
    const engines::Engine previous = engines::PlugEngine(type, engines::UnavailableEngine());
    EXPECT_FALSE(engines::EngineStart(0, 0, 0, type, "")) << type;
    EXPECT_FALSE(engines::EngineBusy(0));
    engines::EngineSpeak("ignorado");
    engines::EngineSilence();
    engines::PlugEngine(type, previous);
  }
}

}  // namespace
