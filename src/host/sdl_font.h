// The console's font: a face found through fontconfig, opened with SDL_ttf
// and cut into one cell-sized glyph picture per Windows-1252 byte.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>

#include "host/window.h"

namespace host::sdlfont {

struct FontFile {
  std::string path;
  int index = 0;
  bool syntheticBold = false;  // the face has no weight as heavy as asked
};

// The file for a face: the face itself when fontconfig has it (or a
// fixed-pitch face it offers in its place), else a monospace face such as
// DejaVu Sans Mono. Empty path when there is no font at all.
FontFile Resolve(const std::string& face, int weight);

class CellFont {
 public:
  CellFont() = default;
  CellFont(const CellFont&) = delete;
  CellFont& operator=(const CellFont&) = delete;
  ~CellFont() { Close(); }

  // Opens the face of the look. Without any font the cells keep a fixed
  // size and show their colours only.
  bool Open(const WindowLook& look);
  void Close();

  int cellWidth() const { return cellWidth_; }
  int lineHeight() const { return lineHeight_; }
  int ascent() const { return ascent_; }
  // White glyph with its coverage in alpha, cellWidth x lineHeight; nullptr
  // for a byte that shows nothing.
  SDL_Surface* Glyph(std::uint8_t cp1252);

 private:
  SDL_Surface* MakeGlyph(char32_t codePoint);

  TTF_Font* font_ = nullptr;
  bool ttfStarted_ = false;
  int cellWidth_ = 8, lineHeight_ = 16, ascent_ = 13;
  int advance_ = 8;  // the face's own width of a cell
  std::array<SDL_Surface*, 256> glyphs_{};
  std::array<bool, 256> made_{};
};

}  // namespace host::sdlfont
