// Finding and measuring the console font; glyphs cut to the cell.
#include "host/sdl_font.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <strings.h>

#include "host/cp1252.h"

namespace host::sdlfont {
namespace {

constexpr int kDefaultHeight = 20;  // pixels, when the look leaves it open

bool HasFamily(FcPattern* p, const std::string& face) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(family), face.c_str()) == 0) return true;
  return false;
}

bool FixedPitch(FcPattern* p) {
  int spacing = FC_PROPORTIONAL;
  return FcPatternGetInteger(p, FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_DUAL;
}

// fontconfig's best match for a family, kept when `accept` says so.
bool Match(const std::string& family, int weight, bool anyMatch, FontFile& out) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const int fcWeight = FcWeightFromOpenType(weight > 0 ? weight : 400);
  FcPatternAddInteger(pattern, FC_WEIGHT, fcWeight);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  bool ok = false;
  FcChar8* file = nullptr;
  if ((anyMatch || HasFamily(match, family) || FixedPitch(match)) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    out.path = reinterpret_cast<const char*>(file);
    out.index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
    int got = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &got);
    out.syntheticBold = fcWeight >= FC_WEIGHT_DEMIBOLD && got < FC_WEIGHT_DEMIBOLD;
    ok = true;
  }
  FcPatternDestroy(match);
  return ok;
}

}  // namespace

namespace {

FontFile Lookup(const std::string& face, int weight) {
  FontFile f;
  if (!face.empty() && Match(face, weight, false, f)) return f;
  for (const char* fallback : {"DejaVu Sans Mono", "Liberation Mono", "monospace"})
    if (Match(fallback, weight, false, f)) return f;
  Match("monospace", weight, true, f);
  return f;
}

}  // namespace

// The font is looked up once per window; fontconfig's tables are let go
// afterwards rather than held for the life of the program.
FontFile Resolve(const std::string& face, int weight) {
  if (!FcInit()) return FontFile{};
  FontFile f = Lookup(face, weight);
  FcFini();
  return f;
}

bool CellFont::Open(const WindowLook& look) {
  Close();
  const int height = look.fontHeight > 0 ? look.fontHeight : kDefaultHeight;
  lineHeight_ = height;
  cellWidth_ = look.fontWidth > 0 ? look.fontWidth : (height + 1) / 2;
  ascent_ = height * 4 / 5;
  const FontFile file = Resolve(look.fontFace, look.fontWeight);
  if (file.path.empty()) {
    std::fprintf(stderr, "No monospace font found; the console shows colours only.\n");
    return false;
  }
  if (TTF_Init() != 0) return false;
  ttfStarted_ = true;
  font_ = TTF_OpenFontIndex(file.path.c_str(), height, file.index);
  if (!font_) {
    std::fprintf(stderr, "Cannot open the font %s: %s\n", file.path.c_str(), TTF_GetError());
    return false;
  }
  if (file.syntheticBold) TTF_SetFontStyle(font_, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  // As in Windows, the height asked for is the whole cell: find the
  // largest size whose ascent plus descent fits it.
  int size = height * height / (TTF_FontHeight(font_) > 0 ? TTF_FontHeight(font_) : height);
  if (size < 1) size = 1;
  TTF_SetFontSize(font_, size);
  while (size > 1 && TTF_FontHeight(font_) > height) TTF_SetFontSize(font_, --size);
  while (TTF_SetFontSize(font_, size + 1) == 0 && TTF_FontHeight(font_) <= height) ++size;
  TTF_SetFontSize(font_, size);
  ascent_ = TTF_FontAscent(font_);
  int minx, maxx, miny, maxy, adv = 0;
  if (TTF_GlyphMetrics32(font_, '0', &minx, &maxx, &miny, &maxy, &adv) != 0 || adv <= 0) adv = (height + 1) / 2;
  advance_ = adv;
  cellWidth_ = look.fontWidth > 0 ? look.fontWidth : adv;
  return true;
}

void CellFont::Close() {
  for (auto& g : glyphs_) {
    if (g) SDL_FreeSurface(g);
    g = nullptr;
  }
  made_.fill(false);
  if (font_) TTF_CloseFont(font_);
  font_ = nullptr;
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
}

SDL_Surface* CellFont::Glyph(std::uint8_t b) {
  if (!made_[b]) {
    made_[b] = true;
    char32_t cp = CodePointFromCp1252(b);
    // A byte the code page leaves undefined stands for a character it lacks
    // (the editor holds those of a UTF-8 file so): the replacement mark.
    if (cp == 0 && b != 0) cp = 0xFFFD;
    if (font_ && cp > 32 && cp != 0xA0) glyphs_[b] = MakeGlyph(cp);
  }
  return glyphs_[b];
}

SDL_Surface* CellFont::MakeGlyph(char32_t cp) {
  if (!TTF_GlyphIsProvided32(font_, cp)) return nullptr;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, cellWidth_, lineHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (cell) {
    SDL_FillRect(cell, nullptr, SDL_MapRGBA(cell->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
    if (cellWidth_ == advance_) {
      SDL_Rect to{0, 0, rendered->w, rendered->h};
      SDL_BlitSurface(rendered, nullptr, cell, &to);
    } else {
      // A width other than the face's own: the glyph is stretched to it,
      // as a Windows font created with that width would be.
      SDL_Rect to{0, 0, rendered->w * cellWidth_ / advance_, rendered->h};
      SDL_BlitScaled(rendered, nullptr, cell, &to);
    }
    SDL_SetSurfaceBlendMode(cell, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(rendered);
  return cell;
}

}  // namespace host::sdlfont
