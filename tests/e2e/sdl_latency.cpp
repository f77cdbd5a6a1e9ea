// From a key on the SDL window to the first sample of the sound it starts,
// as it leaves through the audio callback. Each letter typed stops what
// sounds and writes a new block, as a key echo does.
//   sdl_latency OUTDIR COUNT   OUTDIR/ready once shown; prints the figures
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/clock.h"
#include "host/host.h"
#include "host/sdl_audio.h"
#include "host/wave_out.h"
#include "host/window.h"

namespace {

std::vector<std::uint8_t> gTone;  // 0.2 s of a square wave, 8-bit 11025 Hz
host::WaveHeader gHeader;
host::WaveOutHandle gDevice = 0;
std::uint64_t gPendingKeyNs = 0;
std::vector<double> gLatenciesMs;

void Echo() {
  using namespace host;
  if (gDevice) {
    WaveOutReset(gDevice);
    WaveOutUnprepareHeader(gDevice, &gHeader);
    WaveOutClose(gDevice);
  }
  WaveFormat f;
  WaveOutOpen(&gDevice, f, 0);
  gHeader = WaveHeader{gTone.data(), static_cast<std::uint32_t>(gTone.size())};
  WaveOutPrepareHeader(gDevice, &gHeader);
  WaveOutWrite(gDevice, &gHeader);
}

host::LResult Proc(host::Hwnd w, std::uint32_t msg, host::WParam wp, host::LParam lp) {
  if (msg == host::WM_KEYDOWN && wp >= 'A' && wp <= 'Z') {
    gPendingKeyNs = host::internal::SdlLastKeyDownNs();
    Echo();
    return 0;
  }
  return host::DefWindowProc(w, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string dir = argv[1];
  const std::size_t count = static_cast<std::size_t>(std::stoi(argv[2]));
  host::HostOptions o;
  o.window = host::WindowBackend::kSdl;
  o.audio = host::AudioBackend::kSdl;
  if (!host::InitHost(o)) return 2;
  const auto facts = host::internal::SdlAudioState();
  if (!facts.open) {
    std::printf("no sound device\n");
    return 77;
  }
  for (int i = 0; i < 2205; ++i) gTone.push_back((i / 25) % 2 ? 160 : 96);
  host::WindowLook look;
  look.palette[15] = host::Rgb{255, 255, 255};
  if (!host::CreateConsoleWindow(&Proc, look, "Latencia")) return 2;
  std::ofstream(dir + "/ready") << "ready\n";

  const auto start = std::chrono::steady_clock::now();
  while (gLatenciesMs.size() < count && host::ConsoleWindowHandle()) {
    host::Message m;
    while (host::PeekMessage(m, 0, true)) host::DispatchMessage(m);
    const auto now = host::internal::SdlAudioState();
    if (gPendingKeyNs && now.lastBlockStartNs > gPendingKeyNs) {
      gLatenciesMs.push_back(static_cast<double>(now.lastBlockStartNs - gPendingKeyNs) / 1e6);
      gPendingKeyNs = 0;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) return 4;
    // Short sleeps rather than a wait: the sample leaves on the audio
    // thread, which posts nothing at that moment.
    host::Sleep(1);
  }
  std::sort(gLatenciesMs.begin(), gLatenciesMs.end());
  const double bufferMs = facts.bufferFrames * 1000.0 / facts.rate;
  std::printf("stream %d Hz, %d channel(s), device buffer %d frames = %.2f ms\n", facts.rate,
              facts.channels, facts.bufferFrames, bufferMs);
  std::printf("key-down to first sample over %zu keys: min %.2f ms, median %.2f ms, max %.2f ms\n",
              gLatenciesMs.size(), gLatenciesMs.front(), gLatenciesMs[gLatenciesMs.size() / 2],
              gLatenciesMs.back());
  // The sound must start within about one device buffer of the key (the
  // callback runs once a buffer) plus the block's conversion.
  return gLatenciesMs[gLatenciesMs.size() / 2] <= 2 * bufferMs + 5.0 ? 0 : 1;
}
