// The dispatcher: routing by type, the wait after a start, and what reaches
// the engine untouched.
#include "engines/dispatcher.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// An engine that only notes, by the number it was made with, that it
// was started.
std::vector<int> gStartedEngines;
// The number is a template parameter because the lambda can then use it without a capture, and
// each number gets a start function of its own.
template <int kEngine>
engines::Engine NumberedEngine() {
  engines::Engine e = engines::UnavailableEngine();
  e.start = [](std::int32_t, std::int32_t, std::int32_t, std::string_view) {
    gStartedEngines.push_back(kEngine);
    return true;
  };
  return e;
}

TEST_F(Dispatcher, EachTypeStartsTheEngineOfItsSlot) {
  engines::PlugEngine(3, NumberedEngine<3>());
  engines::PlugEngine(4, NumberedEngine<4>());
  engines::PlugEngine(5, NumberedEngine<5>());
  engines::PlugEngine(54, NumberedEngine<54>());
  // 3, 5 and 54 have engines of their own; every other type is SAPI 4's.
  const std::pair<int, int> cases[] = {{3, 3},  {5, 5},  {54, 54}, {4, 4},  {0, 4},
                                       {7, 4},  {-1, 4}, {53, 4},  {55, 4}, {99, 4}};
  for (const auto& [type, engine] : cases) {
    // Cleared for each type, so the comparison also proves that exactly one engine was started.
    gStartedEngines.clear();
    EXPECT_TRUE(engines::EngineStart(0, 0, 0, type, "")) << type;
    EXPECT_EQ(gStartedEngines, std::vector<int>{engine}) << "type " << type;
  }
}

TEST_F(Dispatcher, EveryCallGoesToTheEngineOfTheTypeStarted) {
  for (int type : {3, 5, 54, 4}) {
    // PlugEngine hands back the engine that held the slot, which is put back at the end of the
    // round.
    const engines::Engine previous = engines::PlugEngine(type, FakeEngine());
    // Taking the calls also empties the list, so whatever was noted earlier does not count below.
    TakeFakeCalls();
    ASSERT_TRUE(engines::EngineStart(2, 7, -3, type, "out.wav"));
    EXPECT_EQ(engines::EngineType(), type);
    engines::EngineSpeak("Olá, 42!");
    EXPECT_FALSE(engines::EngineBusy(0));
    engines::EngineSilence();
    engines::EngineStop();
    // The first "busy 1" comes from the wait inside EngineStart, which polls with 1; "busy 0" is
    // the test's own question. The type chooses the slot and is not passed on to the engine's
    // start.
    EXPECT_EQ(TakeFakeCalls(), (Calls{"start 2 7 -3 'out.wav'", "busy 1", "speak Olá, 42!",
                                       "busy 0", "silence", "stop"}))
        << "type " << type;
    engines::PlugEngine(type, previous);
  }
}

// The engine is plugged only in slot 4, so a call noted for 0, 7 or 99 shows that the type fell
// back to that slot.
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
  // Speaking does not start the engine by itself nor poll it: the text is the only call noted.
  EXPECT_EQ(TakeFakeCalls(), (Calls{"speak nada"}));
}

TEST_F(Dispatcher, AStartWaitsUntilTheEngineIsIdle) {
  engines::PlugEngine(5, FakeEngine());
  // Three polls answer busy and the fourth idle, which makes four "busy 1" entries with three
  // pauses between them, 3 x 50 = 150 ms.
  gFake.settlePolls = 3;
  const auto before = host::TickMs();
  ASSERT_TRUE(engines::EngineStart(0, 0, 0, 5, ""));
  EXPECT_EQ(TakeFakeCalls(), (Calls{"start 0 0 0 ''", "busy 1", "busy 1", "busy 1", "busy 1"}));
  EXPECT_GE(host::TickMs() - before, 150u);  // 50 ms between polls
}

TEST_F(Dispatcher, AFailedStartReturnsAtOnce) {
  engines::PlugEngine(54, FakeEngine());
  gFake.startAnswer = false;
  // Were the engine polled after a failed start, these busy answers would show up as "busy 1" in
  // the list below.
  gFake.settlePolls = 3;
  EXPECT_FALSE(engines::EngineStart(0, 0, 0, 54, ""));
  EXPECT_EQ(TakeFakeCalls(), (Calls{"start 0 0 0 ''"}));
  // The type is kept although the start failed, so later calls still go to slot 54.
  EXPECT_EQ(engines::EngineType(), 54);
}

TEST_F(Dispatcher, AStandInNeverStarts) {
  // Each slot holds its engine, tested with the engine; the stand-in is put in.
  for (int type : {3, 4, 5, 54, 0}) {
    const engines::Engine previous = engines::PlugEngine(type, engines::UnavailableEngine());
    EXPECT_FALSE(engines::EngineStart(0, 0, 0, type, "")) << type;
    // A start that failed must not leave the engine looking busy, or a caller waiting for idle
    // would never go on. Speaking and silencing then only have to return.
    EXPECT_FALSE(engines::EngineBusy(0));
    engines::EngineSpeak("ignorado");
    engines::EngineSilence();
    engines::PlugEngine(type, previous);
  }
}

}  // namespace
