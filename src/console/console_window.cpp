// Creating the console window on first use, and ending it with the program.
#include <cstdlib>
#include <string>

#include "console/appearance_settings.h"
#include "console/braille_keyboard.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/magnifier.h"
#include "host/cp1252.h"
#include "host/module_state.h"
#include "host/paths.h"
#include "host/window.h"

namespace console {
namespace {

using namespace host::literals;

constexpr int kQuitExitCode = 255;

// Once set, for the life of the process: the exit procedure runs at exit.
bool gExitProcedureChained = false;

struct ProgramHooks {
  WaveDoneHookFn waveDone = nullptr;
  CloseRequestFn closeRequest = nullptr;
  // How the program ends at a quit request: the console only says that it
  // is to end.
  QuitHandlerFn quit = nullptr;
  int exitCode = 0;
};
ProgramHooks gHooks;

void ResetHooks() { gHooks = ProgramHooks{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetHooks);

// The palette of the sixteen colour nibbles.
constexpr host::Rgb kPalette[16] = {
    {0, 0, 0},       {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {142, 0, 142},   {68, 34, 34},    {192, 192, 192},
    {128, 128, 128}, {128, 128, 255}, {128, 255, 128}, {128, 255, 255},
    {255, 128, 128}, {255, 128, 255}, {255, 255, 0},   {255, 255, 255}};

// The window's look from the appearance settings: a colour nibble shows
// the palette entry the colour map names, black past the sixteen.
host::WindowLook LookOf(const AppearanceSettings& settings) {
  host::WindowLook look;
  look.fontFace = settings.fontFace;
  look.fontHeight = settings.fontHeight;
  look.fontWidth = settings.fontWidth;
  look.fontWeight = settings.fontWeight;
  look.startMaximized = settings.startMaximized;
  for (int i = 0; i < 16; ++i) {
    const int entry = settings.colourMap[static_cast<std::size_t>(i)];
    look.palette[static_cast<std::size_t>(i)] = entry >= 0 && entry < 16 ? kPalette[entry] : host::Rgb{};
    look.paletteEntry[static_cast<std::size_t>(i)] = entry >= 0 && entry < 16 ? entry : -1;
  }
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
  const host::AreaSize area = host::WorkAreaSize();
  const AppearanceSettings settings = ReadAppearanceSettings(WorkArea{area.width, area.height});
  s.attribute = settings.currentAttribute;
  s.fixedColours = settings.fixedColours;
  s.lento = settings.slowScroll;
  const host::GridView view{s.chars, s.attrs, &s.column, &s.row};
  host::SetGridView(view);
  s.window = host::CreateConsoleWindow(ConsoleWindowProc, LookOf(settings), ModuleTitle());
  // Without a window the model still works; no key will ever arrive.
  if (!s.window) internal::ResetPlanes();
  // The magnifier covers the window's size at creation.
  const host::CellMetrics cell = host::ConsoleCellMetrics();
  SetMagnifier(settings.magnification, ScreenColumns * cell.width, ScreenRows * cell.lineHeight);
  s.created = true;
  // A configured Braille mode announces itself with its tones.
  SetBrailleMode(settings.brailleMode);
}

host::Hwnd ConsoleWindow() { return internal::Screen().window; }

void SetWaveDoneHook(WaveDoneHookFn hook) { gHooks.waveDone = hook; }
WaveDoneHookFn WaveDoneHook() { return gHooks.waveDone; }

void SetExitCode(int code) { gHooks.exitCode = code; }

void SetCloseRequestHandler(CloseRequestFn handler) { gHooks.closeRequest = handler; }

void SetQuitHandler(QuitHandlerFn handler) { gHooks.quit = handler; }

namespace internal {
bool CloseTakenByProgram() { return gHooks.closeRequest && gHooks.closeRequest(); }

void RequestQuit() {
  DestroyCaret();
  if (gHooks.quit) gHooks.quit(kQuitExitCode);
}
}  // namespace internal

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
  std::exit(gHooks.exitCode);
}

}  // namespace console
