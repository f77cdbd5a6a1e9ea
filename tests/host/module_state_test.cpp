// Putting the host back as a fresh process has it: nothing a test did is
// left for the next, and the test host starts again.
#include "host/module_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/clock.h"
#include "host/host.h"
#include "host/key_script.h"
#include "host/messages.h"
#include "host/sound_log.h"
#include "host/wave_out.h"
#include "host/window.h"
#include "support/test_support.h"

namespace {

// Writes one block of 8-bit silence to a device of its own and closes it;
// the result of the open.
host::MmResult PlayABlock() {
  host::WaveOutHandle device = 0;
  const host::MmResult opened = host::WaveOutOpen(&device, host::WaveFormat{}, 0);
  if (opened != host::MMSYSERR_NOERROR) return opened;
  std::vector<std::uint8_t> samples(100, 128);
  host::WaveHeader header{samples.data(), static_cast<std::uint32_t>(samples.size())};
  host::WaveOutPrepareHeader(device, &header);
  host::WaveOutWrite(device, &header);
  host::WaveOutUnprepareHeader(device, &header);
  host::WaveOutClose(device);
  return opened;
}

TEST(ModuleState, AResetLeavesNothingOfWhatATestDid) {
  testing_support::TempFolder folder;
  host::InitHostForTests();
  ASSERT_NE(host::CreateConsoleWindow(nullptr, host::WindowLook{}, "Quiled"), 0);
  host::PostMessage(host::ConsoleWindowHandle(), host::WM_CHAR, 'a', 0);
  host::AppendScriptKeys("bc");
  host::Sleep(500);
  ASSERT_EQ(PlayABlock(), host::MMSYSERR_NOERROR);
  host::FailNextWaveOutOpens(1, host::MMSYSERR_ALLOCATED);
  ASSERT_TRUE(host::OpenSoundLog(folder.path() + "/sound.log"));

  host::ResetModuleStates();
  EXPECT_EQ(host::ConsoleWindowHandle(), 0);
  EXPECT_EQ(host::WindowTitle(), "");
  host::Message m;
  EXPECT_FALSE(host::PeekMessage(m, 0, false));
  EXPECT_EQ(host::PendingScriptKeys(), 0u);
  EXPECT_FALSE(host::VirtualTime());
  EXPECT_TRUE(host::InstantPlayedBlocks().empty());
  EXPECT_FALSE(host::SoundLogOpen());
  EXPECT_EQ(PlayABlock(), host::MMSYSERR_NOERROR);  // the failure set is forgotten
}

TEST(ModuleState, TheTestHostStartsAgainAfterAReset) {
  host::InitHostForTests();
  host::Sleep(500);
  host::ResetModuleStates();
  // No audio backend now: a block is done at once and heard by no one.
  ASSERT_EQ(PlayABlock(), host::MMSYSERR_NOERROR);
  EXPECT_TRUE(host::InstantPlayedBlocks().empty());

  host::InitHostForTests();
  EXPECT_TRUE(host::IsHeadless());
  EXPECT_TRUE(host::VirtualTime());
  EXPECT_EQ(host::TickMs(), 0u);
  ASSERT_EQ(PlayABlock(), host::MMSYSERR_NOERROR);
  EXPECT_EQ(host::InstantPlayedBlocks().size(), 1u);
}

}  // namespace
