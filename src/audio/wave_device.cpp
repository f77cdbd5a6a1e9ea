// The output device: opening it for a format, polling, stopping, and the
// block-done notices that come back through the console window.
#include "audio/player_state.h"
#include "audio/wave_player.h"
#include "console/console.h"
#include "host/messages.h"
#include "host/module_state.h"

namespace audio {
namespace internal {

PlayerState& Player() {
  static PlayerState state;  // the blocks are allocated once, for the whole run
  return state;
}

namespace {
// Every field but the bytes of the blocks and buffers, which are of no
// account once the device is forgotten (and too big for a fresh copy).
void ResetPlayer() {
  auto& p = Player();
  p.device = 0;
  p.rate = p.bits = p.channels = 0;
  for (Slot& slot : p.slots) slot.header = host::WaveHeader{};
  p.queuedBlocks = 0;
  p.lastSlot = 0;
  p.fastRate = false;
  p.compressMono = false;
}
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetPlayer);
}  // namespace

bool KeyWaiting() { return StopOnKey() && console::KeyPressed(); }

std::uint32_t OpenDevice(std::uint32_t rate, std::uint32_t bits, std::uint32_t channels) {
  auto& p = Player();
  if (rate != p.rate || bits != p.bits || channels != p.channels) {
    // Let the queued sound of the other format finish, or a key stop it.
    while (WavePlaying()) host::WaitMessage();
  }
  p.rate = rate;
  p.bits = bits;
  p.channels = channels;
  if (p.device) return host::MMSYSERR_NOERROR;

  host::WaveFormat format;
  format.formatTag = 1;
  format.channels = static_cast<std::uint16_t>(channels);
  format.samplesPerSec = rate;
  format.bitsPerSample = static_cast<std::uint16_t>(bits);
  format.blockAlign = static_cast<std::uint16_t>((bits / 8) * channels);
  format.avgBytesPerSec = format.blockAlign * rate;
  console::SetWaveDoneHook(WaveDoneHandler);
  // Notices go to the console window, which must exist to hand them back.
  console::EnsureConsoleWindow();
  host::MmResult result = host::MMSYSERR_NOERROR;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    host::WaveOutHandle device = 0;
    result = host::WaveOutOpen(&device, format, console::ConsoleWindow());
    if (result == host::MMSYSERR_NOERROR) p.device = device;
    if (result != host::MMSYSERR_ALLOCATED) break;
    if (attempt < 100) console::PauseMs(100);
  }
  return result;
}

void WaveDoneHandler(host::Hwnd window, host::WParam device, host::LParam header) {
  (void)window;
  (void)device;
  auto* h = reinterpret_cast<host::WaveHeader*>(header);
  if (!h) return;
  auto& p = Player();
  const host::MmResult error = host::WaveOutUnprepareHeader(p.device, h);
  const char* text = nullptr;
  switch (error) {
    case host::MMSYSERR_INVALHANDLE: text = "Specified device handle is invalid."; break;
    case host::MMSYSERR_NODRIVER: text = "No device driver is present."; break;
    case host::MMSYSERR_NOMEM: text = "Unable to allocate or lock memory."; break;
    case host::WAVERR_STILLPLAYING:
      text = "The data block pointed to by the pwh parameter is still in queue";
      break;
    default: break;
  }
  if (text) console::Write(text);
  if (error != host::MMSYSERR_NOERROR) console::ReadLine();
  if (p.queuedBlocks > 0) --p.queuedBlocks;
}

}  // namespace internal

using internal::Player;

bool WavePlaying() {
  console::PumpMessages();
  if (internal::KeyWaiting() || Player().queuedBlocks == 0) WaveStop();
  return Player().queuedBlocks > 0;
}

void WaveStop() {
  auto& p = Player();
  if (!p.device) return;
  if (p.queuedBlocks > 0) host::WaveOutReset(p.device);
  console::PumpMessages();
  host::WaveOutClose(p.device);
  p.device = 0;
  console::PumpMessages();
}

bool FastRate() { return Player().fastRate; }
void SetFastRate(bool on) { Player().fastRate = on; }
bool CompressMono() { return Player().compressMono; }
void SetCompressMono(bool on) { Player().compressMono = on; }
bool StopOnKey() { return true; }

}  // namespace audio
