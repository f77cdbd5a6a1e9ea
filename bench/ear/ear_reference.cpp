// The reference client of the key-to-ear measurement: the least a program
// can do between a key and the sound server. One SDL window, one stream
// opened once at 48 kHz mono with a 256-frame buffer, as the editor's; a
// letter key starts a 20 ms click in the next callback; "s" starts a long
// tone and any other letter stops it, for the silencing figure.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

std::atomic<int> gClick{0};   // a click was asked for
std::atomic<bool> gTone{false};
int gClickLeft = 0;
double gPhase = 0;

void Callback(void*, Uint8* stream, int len) {
  auto* out = reinterpret_cast<Sint16*>(stream);
  const int n = len / 2;
  if (gClick.exchange(0)) gClickLeft = 960;
  const bool tone = gTone;
  for (int i = 0; i < n; ++i) {
    Sint16 v = 0;
    if (gClickLeft > 0) {
      v = (gClickLeft / 24) % 2 ? 8000 : -8000;
      --gClickLeft;
    } else if (tone) {
      v = static_cast<Sint16>(8000 * std::sin(gPhase));
      gPhase += 2 * M_PI * 440.0 / 48000.0;
    }
    out[i] = v;
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "ear_reference: %s\n", SDL_GetError());
    return 2;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;
  want.callback = Callback;
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!dev) {
    std::fprintf(stderr, "ear_reference: %s\n", SDL_GetError());
    return 2;
  }
  std::fprintf(stderr, "ear_reference: %s, %d Hz, %d frames\n", SDL_GetCurrentAudioDriver(), have.freq,
               have.samples);
  SDL_Window* w = SDL_CreateWindow("Referencia", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 200, 0);
  if (!w) return 2;
  SDL_PauseAudioDevice(dev, 0);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) break;
    if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
    const SDL_Keycode k = e.key.keysym.sym;
    if (k == SDLK_s) gTone = true;
    else if (gTone) gTone = false;
    else if (k >= SDLK_a && k <= SDLK_z) gClick = 1;
  }
  SDL_CloseAudioDevice(dev);
  SDL_Quit();
  return 0;
}
