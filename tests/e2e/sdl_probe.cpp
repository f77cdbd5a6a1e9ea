// A small program on the SDL window: it shows a known grid, records the key
// messages it gets, and checks a screenshot of itself against the grid.
//   sdl_probe OUTDIR          run: OUTDIR/ready once shown, OUTDIR/keys.txt
//   sdl_probe --check OUTDIR  compare OUTDIR/shot.ppm with the grid
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/cp1252.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/window.h"
#include "sdl_probe_layout.h"

using namespace host::literals;

namespace {

// The grid is row-major, so cell (column 2, row 3) is at 3 * kGridColumns + 2. Run hands the
// addresses of these arrays and of the cursor to the window once; later changes are made in place
// by Put, so the arrays must stay where they are while the window lives.
std::uint8_t gChars[host::kGridRows * host::kGridColumns];
std::uint8_t gAttrs[host::kGridRows * host::kGridColumns];
int gCursorColumn = 0, gCursorRow = 0;
int gTypedColumn = 0;
std::FILE* gRecord = nullptr;

// Writes one byte to a cell, so text must already be Windows-1252: a UTF-8 "ç" would fill two
// cells. Nothing stops at the end of a row, so the caller keeps column plus length within
// kGridColumns.
void Put(int column, int row, std::string_view cp1252, std::uint8_t attr) {
  for (char c : cp1252) {
    gChars[row * host::kGridColumns + column] = static_cast<std::uint8_t>(c);
    gAttrs[row * host::kGridColumns + column] = attr;
    ++column;
  }
}

// Each line is flushed at once, so keys.txt can be read while the probe still runs.
void Record(const char* what, unsigned code, unsigned mods) {
  std::fprintf(gRecord, "%s %02x %02x\n", what, code, mods);
  std::fflush(gRecord);
}

void RecordWord(const char* what) {
  std::fprintf(gRecord, "%s\n", what);
  std::fflush(gRecord);
}

// As in Win32, a negative key state means the key is held down.
unsigned Mods() {
  unsigned m = 0;
  if (host::GetKeyState(host::VK_SHIFT) < 0) m |= host::kShiftDown;
  if (host::GetKeyState(host::VK_CONTROL) < 0) m |= host::kCtrlDown;
  if (host::GetKeyState(host::VK_MENU) < 0) m |= host::kAltDown;
  return m;
}

bool IsModifierKey(host::WParam vk) {
  return vk == host::VK_SHIFT || vk == host::VK_CONTROL || vk == host::VK_MENU;
}

host::LResult Proc(host::Hwnd w, std::uint32_t msg, host::WParam wp, host::LParam lp) {
  using namespace host;
  switch (msg) {
    case WM_SETFOCUS: RecordWord("setfocus"); return 0;
    case WM_KILLFOCUS: RecordWord("killfocus"); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!IsModifierKey(wp)) {
        // The names are indexed by distance from WM_KEYDOWN; the two empty places fall on messages
        // that these case labels don't let in.
        const char* names[] = {"keydown", "keyup", "", "", "syskeydown", "syskeyup"};
        Record(names[msg - WM_KEYDOWN], static_cast<unsigned>(wp), Mods());
      }
      // System keys are recorded and still get their default handling, while plain keys end here.
      return msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP ? DefWindowProc(w, msg, wp, lp) : 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      Record(msg == WM_CHAR ? "char" : "syschar", static_cast<unsigned>(wp), Mods());
      // Control characters such as Enter (13) are recorded but not drawn. Bytes from 128 up do
      // land on the grid, and typing stops showing once the row is full.
      if (msg == WM_CHAR && wp >= 32 && wp != 127 && gTypedColumn < kGridColumns) {
        Put(gTypedColumn, probe::kTypedRow, std::string(1, static_cast<char>(wp)), probe::kYellowOnBlue);
        InvalidateCells(probe::kTypedRow, gTypedColumn, gTypedColumn + 1);
        ++gTypedColumn;
      }
      return 0;
    case WM_CLOSE: RecordWord("close"); return DefWindowProc(w, msg, wp, lp);
    case WM_DESTROY: RecordWord("destroy"); return 0;
    default: return DefWindowProc(w, msg, wp, lp);
  }
}

// The loop variable is unsigned because a negative char would widen to something like ffffffe7 and
// no longer fit the two digits and terminator in b.
std::string Hex(std::string_view s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

// Answers 0 once the window is gone, 2 when setup fails, 3 on a quit message and 4 past the time
// limit. The record is opened first because Proc writes to it as soon as messages arrive.
int Run(const std::string& dir) {
  gRecord = std::fopen((dir + "/keys.txt").c_str(), "w");
  if (!gRecord) return 2;
  host::HostOptions o;
  o.window = host::WindowBackend::kSdl;
  o.audio = host::AudioBackend::kInstant;
  if (!host::InitHost(o)) return 2;

  std::memset(gChars, ' ', sizeof gChars);
  std::memset(gAttrs, probe::kPlain, sizeof gAttrs);
  Put(0, 0, "Sonda da janela"_w, probe::kPlain);
  // The background is the high half of the attribute: i = 14 gives 0xE0, and a blank shows nothing
  // else.
  for (int i = 0; i < 16; ++i) Put(i, probe::kSwatchRow, " ", static_cast<std::uint8_t>(i << 4));
  Put(0, probe::kSampleRow, "aBç"_w, probe::kYellowOnBlue);
  Put(0, probe::kSignRow, "€ ação"_w, 0x0E);

  host::WindowLook look;
  look.fontHeight = 20;
  for (int i = 0; i < 16; ++i) look.palette[static_cast<std::size_t>(i)] = probe::kPalette[static_cast<std::size_t>(i)];
  const host::Hwnd w = host::CreateConsoleWindow(&Proc, look, "Sonda — ação"_w);
  if (!w) return 2;
  host::SetGridView(host::GridView{gChars, gAttrs, &gCursorColumn, &gCursorRow});
  host::ShowCaretAt(probe::kCaretColumn, probe::kCaretRow);
  host::UpdateWindow();

  // The clipboard goes out as UTF-8 with plain LF and comes back as
  // Windows-1252.
  std::string back;
  const bool set = host::SetClipboardText("Olá\r\nç €"_w);
  const auto read = host::GetClipboardText(back);
  // The text is recorded in hex so that its own line ends can't break the record's one line per
  // event.
  std::fprintf(gRecord, "clipboard %d %d %s\n", set ? 1 : 0, static_cast<int>(read), Hex(back).c_str());
  std::fflush(gRecord);

  // Written only after the grid is up and the clipboard line is recorded; the temporary stream
  // closes the file at the end of the statement.
  std::ofstream(dir + "/ready") << "ready\n";
  const auto start = std::chrono::steady_clock::now();
  while (host::ConsoleWindowHandle()) {
    host::Message m;
    while (host::PeekMessage(m, 0, true)) {
      if (m.message == host::WM_QUIT) return 3;
      host::DispatchMessage(m);
    }
    // A message just dispatched may have destroyed the window, so look again before waiting for
    // another.
    if (!host::ConsoleWindowHandle()) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) return 4;
    host::WaitMessage();
  }
  std::fclose(gRecord);
  return 0;
}

// --- the screenshot check ---

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  // No bounds check: x and y must lie inside the picture. With w = 800, pixel (2, 1) starts at
  // byte (800 + 2) * 3 = 2406.
  host::Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return host::Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

bool ReadPpm(const std::string& path, Image& img) {
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  f >> magic >> img.w >> img.h >> maxval;
  if (magic != "P6" || maxval != 255 || img.w <= 0 || img.h <= 0) return false;
  // Exactly one whitespace byte parts the header from the pixels; left unread, it would shift
  // every colour by one byte.
  f.get();
  img.rgb.resize(static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 3);
  f.read(reinterpret_cast<char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
  return static_cast<std::size_t>(f.gcount()) == img.rgb.size();
}

// There is no tolerance, so a pixel blended between ink and background counts as neither.
bool Same(host::Rgb a, host::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Check goes on after a failed comparison, so one run reports as much as it can; this count
// decides the exit code.
int gFailures = 0;
void Fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++gFailures;
}

int Check(const std::string& dir) {
  Image img;
  if (!ReadPpm(dir + "/shot.ppm", img)) {
    Fail("cannot read " + dir + "/shot.ppm");
    return 1;
  }
  if (img.w % host::kGridColumns || img.h % host::kGridRows) Fail("window is not a whole grid of cells");
  // An 800x500 shot gives cells of 10x20, or 200 pixels, the size used in the examples below.
  const int cw = img.w / host::kGridColumns, lh = img.h / host::kGridRows;
  std::printf("cells %d x %d pixels\n", cw, lh);
  auto count = [&](int col, int row, host::Rgb colour) {
    int n = 0;
    for (int y = 0; y < lh; ++y)
      for (int x = 0; x < cw; ++x) n += Same(img.At(col * cw + x, row * lh + y), colour);
    return n;
  };
  const host::Rgb black = probe::kPalette[0], white = probe::kPalette[15];
  const host::Rgb blue = probe::kPalette[1], yellow = probe::kPalette[14];

  for (int i = 0; i < 16; ++i)
    if (count(i, probe::kSwatchRow, probe::kPalette[static_cast<std::size_t>(i)]) != cw * lh)
      Fail("swatch " + std::to_string(i) + " is not wholly its palette colour");
  if (count(79, 24, black) != cw * lh) Fail("bottom right cell is not a black blank");

  for (int col = 0; col < 3; ++col) {
    const int fg = count(col, probe::kSampleRow, yellow), bg = count(col, probe::kSampleRow, blue);
    // A glyph needs some pure yellow and at least a quarter of the cell in pure blue, 50 pixels of
    // 200.
    if (fg == 0 || bg < cw * lh / 4) Fail("sample glyph " + std::to_string(col) + " is not yellow on blue");
    // This holds only if "aBç" was the first text typed before the shot, since typed characters
    // fill their row from column 0.
    for (int y = 0; y < lh; ++y)
      for (int x = 0; x < cw; ++x)
        if (!Same(img.At(col * cw + x, probe::kSampleRow * lh + y), img.At(col * cw + x, probe::kTypedRow * lh + y))) {
          Fail("typed character " + std::to_string(col) + " differs from the one drawn at start");
          // The break leaves only the inner loop; setting y ends the outer one too, so each glyph
          // is reported once.
          y = lh;
          break;
        }
  }
  if (count(0, probe::kSignRow, yellow) == 0) Fail("the euro sign shows nothing");

  // The caret: black cell with a full-width white underline two pixels high.
  int underline = 0;
  for (int y = 0; y < lh; ++y) {
    bool all = true;
    for (int x = 0; x < cw; ++x) all = all && Same(img.At(probe::kCaretColumn * cw + x, probe::kCaretRow * lh + y), white);
    // Only rows white across the whole cell add one.
    underline += all;
  }
  if (underline != 2) Fail("caret underline is " + std::to_string(underline) + " rows high, not 2");
  // In a 10x20 cell, 200 - 20 = 180 pixels must be black, so nothing else may be drawn there.
  if (count(probe::kCaretColumn, probe::kCaretRow, black) != cw * lh - 2 * cw) Fail("caret cell has stray pixels");
  if (count(probe::kCaretColumn + 1, probe::kCaretRow, black) != cw * lh) Fail("the caret spills into the next cell");
  return gFailures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before the one-argument form; "--check" alone would be taken as an OUTDIR.
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2]);
  if (argc == 2) return Run(argv[1]);
  std::fprintf(stderr, "usage: sdl_probe OUTDIR | sdl_probe --check OUTDIR\n");
  return 2;
}
