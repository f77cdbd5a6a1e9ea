// The SDL window on SDL's offscreen "dummy" display: what it paints for
// the cells, scrolling by moving the picture against repainting, and the
// magnified view.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/backend.h"
#include "host/window.h"

namespace host {
namespace {

LResult NoProc(Hwnd, std::uint32_t, WParam, LParam) { return 0; }

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_VideoInit("dummy") != 0) GTEST_SKIP() << "SDL's dummy video driver is not available";
    SDL_VideoQuit();
    // Through the module, as the programs reach it.
    auto backend = internal::MakeSdlWindow();
    ASSERT_TRUE(backend) << "the SDL window backend did not load";
    internal::SetWindowBackend(std::move(backend));
    std::memset(chars_, ' ', sizeof chars_);
    std::memset(attrs_, 0x07, sizeof attrs_);
    SetGridView(GridView{chars_, attrs_, &column_, &row_});
    WindowLook look;
    look.fontFace = "DejaVu Sans Mono";
    look.fontWidth = 8;
    look.fontHeight = 16;
    for (int i = 0; i < 16; ++i)
      look.palette[static_cast<std::size_t>(i)] =
          Rgb{static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), static_cast<std::uint8_t>(i)};
    ASSERT_NE(CreateConsoleWindow(NoProc, look, "Teste"), 0);
  }
  void TearDown() override {
    if (ConsoleWindowHandle()) DestroyConsoleWindow(ConsoleWindowHandle());
    internal::SetWindowBackend(nullptr);
  }

  static SDL_Surface* Surface() {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(w);
    return nullptr;
  }
  // The window's pixels as 0xRRGGBB.
  static std::vector<Uint32> Pixels() {
    SDL_Surface* s = Surface();
    std::vector<Uint32> out;
    if (!s) return out;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 p = 0;
        std::memcpy(&p, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        out.push_back((Uint32{r} << 16) | (Uint32{g} << 8) | b);
      }
    SDL_UnlockSurface(s);
    return out;
  }
  static Uint32 Colour(int nibble) {
    return (Uint32(nibble * 16) << 16) | (Uint32(255 - nibble * 16) << 8) | Uint32(nibble);
  }
  void Fill(int row, const char* text, std::uint8_t attr) {
    for (int c = 0; text[c]; ++c) {
      chars_[row * kGridColumns + c] = static_cast<std::uint8_t>(text[c]);
      attrs_[row * kGridColumns + c] = attr;
    }
  }
  // Rows 2..25 move up, the bottom row blank, as the console does.
  void ShiftUp() {
    std::memmove(chars_, chars_ + kGridColumns, (kGridRows - 1) * kGridColumns);
    std::memmove(attrs_, attrs_ + kGridColumns, (kGridRows - 1) * kGridColumns);
    std::memset(chars_ + (kGridRows - 1) * kGridColumns, ' ', kGridColumns);
    std::memset(attrs_ + (kGridRows - 1) * kGridColumns, 0x07, kGridColumns);
  }
  static Uint32 At(const std::vector<Uint32>& px, int x, int y) { return px[static_cast<std::size_t>(y * 640 + x)]; }

  std::uint8_t chars_[kGridRows * kGridColumns];
  std::uint8_t attrs_[kGridRows * kGridColumns];
  int column_ = 0, row_ = 0;
};

TEST_F(SdlWindowTest, CellsArePaintedInTheirColours) {
  EXPECT_EQ(ConsoleCellMetrics().width, 8);
  EXPECT_EQ(ConsoleCellMetrics().lineHeight, 16);
  Fill(2, "  ", 0x4E);
  Fill(2, "A", 0x1F);
  InvalidateAll();
  UpdateWindow();
  const auto px = Pixels();
  ASSERT_EQ(px.size(), 640u * 400u);
  EXPECT_EQ(At(px, 0, 0), Colour(0));           // a blank on black
  EXPECT_EQ(At(px, 8 + 4, 2 * 16 + 8), Colour(4));  // a blank on nibble 4
  bool ink = false, ground = false;                 // "A": nibble 15 on nibble 1
  for (int y = 32; y < 48; ++y)
    for (int x = 0; x < 8; ++x) {
      ink |= At(px, x, y) == Colour(15);
      ground |= At(px, x, y) == Colour(1);
    }
  EXPECT_TRUE(ink && ground);
}

TEST_F(SdlWindowTest, MovingThePictureShowsWhatRepaintingShows) {
  for (int r = 0; r < kGridRows; ++r) Fill(r, "linha de teste", static_cast<std::uint8_t>(0x10 * (r % 8) + 15 - r % 8));
  InvalidateAll();
  UpdateWindow();
  ShiftUp();
  ScrollUpOneRow(true);
  UpdateWindow();
  const auto moved = Pixels();
  InvalidateAll();
  UpdateWindow();
  EXPECT_EQ(moved, Pixels());
  ShiftUp();
  ScrollUpOneRow(false);
  UpdateWindow();
  const auto repainted = Pixels();
  InvalidateAll();
  UpdateWindow();
  EXPECT_EQ(repainted, Pixels());
  EXPECT_NE(moved, repainted);
}

TEST_F(SdlWindowTest, TheMagnifiedViewStretchesAStillCopy) {
  Fill(0, " ", 0x20);  // one cell on nibble 2 at the top left
  InvalidateAll();
  UpdateWindow();
  const auto before = Pixels();
  ASSERT_TRUE(BeginMagnifiedView());
  ShowMagnifiedView(0, 0, 320, 200);  // twice the size from the corner
  auto px = Pixels();
  EXPECT_EQ(At(px, 15, 31), Colour(2));
  EXPECT_EQ(At(px, 17, 33), Colour(0));
  // Writing goes on underneath; the view stays as it was.
  Fill(0, " ", 0x30);
  InvalidateCells(0, 0, 1);
  UpdateWindow();
  EXPECT_EQ(At(Pixels(), 15, 31), Colour(2));
  EndMagnifiedView();
  px = Pixels();
  EXPECT_EQ(At(px, 4, 8), Colour(3));
  EXPECT_EQ(At(px, 15, 31), Colour(0));
  Fill(0, " ", 0x20);
  InvalidateAll();
  UpdateWindow();
  EXPECT_EQ(Pixels(), before);
}

TEST_F(SdlWindowTest, TheLimitsAndPlacementAreTheWindowsOwn) {
  const WindowPlacement place = ConsoleWindowPlacement();
  EXPECT_GT(place.screen.width, 0);
  EXPECT_GE(place.screenBottom, place.screen.height);
  EXPECT_GE(place.bottom, 400);  // the window's own height at least
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// The desktop's clipboard as the terminal backend uses it, through the
// module, on the dummy display (where SDL keeps the text itself).
TEST(DesktopClipboard, CopiesAndPastesWindows1252Text) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto clipboard = internal::MakeDesktopClipboard();
  if (!clipboard) GTEST_SKIP() << "SDL's dummy video driver is not available";
  ASSERT_TRUE(clipboard->Set("a\xE7\xE3o\r\nfim"));
  std::string text;
  ASSERT_EQ(clipboard->Get(text), ClipboardRead::kText);
  EXPECT_EQ(text, "a\xE7\xE3o\nfim");
  clipboard->Pump();
}

}  // namespace
}  // namespace host
