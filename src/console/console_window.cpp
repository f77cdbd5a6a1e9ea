// Creating the console window on first use, and ending it with the program.
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "host/cp1252.h"
#include "host/paths.h"
#include "host/window.h"

namespace console {
namespace {

using namespace host::literals;

WaveDoneHookFn gWaveDoneHook = nullptr;
int gExitCode = 0;
bool gExitProcedureChained = false;

// The palette of the sixteen colour nibbles.
constexpr host::Rgb kPalette[16] = {
    {0, 0, 0},       {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {142, 0, 142},   {68, 34, 34},    {192, 192, 192},
    {128, 128, 128}, {128, 128, 255}, {128, 255, 128}, {128, 255, 255},
    {255, 128, 128}, {255, 128, 255}, {255, 255, 0},   {255, 255, 255}};

// Until the appearance settings are read from the ConfigFile, the window
// takes their defaults: white on black, an identity colour map, the bold
// "Lucida Console" face, Braille off.
host::WindowLook DefaultLook() {
  host::WindowLook look;
  look.fontFace = "Lucida Console";
  look.fontWeight = 700;
  for (int i = 0; i < 16; ++i) look.palette[static_cast<std::size_t>(i)] = kPalette[i];
  return look;
}

// The caption before the program sets its own: the executable's name, at
// most 80 bytes.
std::string ModuleTitle() {
  std::string title = host::Utf8ToCp1252(host::ExecutablePath());
  if (title.size() > 80) title.resize(80);
  return title;
}

// At the end of the program by any route other than CloseConsoleAndExit,
// the window stays until the process is gone and says so.
void ExitProcedure() {
  auto& s = internal::Screen();
  if (!s.created || !s.window) return;
  host::SetWindowTitle("Programa terminado"_w);
  host::SetWindowProc(s.window, nullptr);
}

}  // namespace

void EnsureConsoleWindow() {
  auto& s = internal::Screen();
  if (s.created) return;
  if (!gExitProcedureChained) {
    std::atexit(ExitProcedure);
    gExitProcedureChained = true;
  }
  s.attribute = 0x0F;
  s.fixedColours = false;
  s.lento = false;
  const host::GridView view{s.chars, s.attrs, &s.column, &s.row};
  host::SetGridView(view);
  s.window = host::CreateConsoleWindow(ConsoleWindowProc, DefaultLook(), ModuleTitle());
  // Without a window the model still works; no key will ever arrive.
  if (!s.window) internal::ResetPlanes();
  s.created = true;
}

host::Hwnd ConsoleWindow() { return internal::Screen().window; }

void SetWaveDoneHook(WaveDoneHookFn hook) { gWaveDoneHook = hook; }
WaveDoneHookFn WaveDoneHook() { return gWaveDoneHook; }

void SetExitCode(int code) { gExitCode = code; }

void CloseConsoleAndExit() {
  auto& s = internal::Screen();
  if (s.created) {
    while (KeyPressed()) ReadKeyCode();
    const host::Hwnd w = s.window;
    if (w) {
      host::SetWindowProc(w, nullptr);
      host::DestroyConsoleWindow(w);
    }
    s.window = 0;
    s.created = false;
  }
  std::exit(gExitCode);
}

}  // namespace console
