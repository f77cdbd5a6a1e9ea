// Checks a screenshot of the console window against the console's own
// contents, as the screen log gives them: every blank cell is of one
// colour, every other cell has ink, and among cells of the same colours the
// same character always looks the same and different characters differ.
//   grid_shot_check SHOT.ppm SCREEN.log [IGNORED_ROW]
// IGNORED_ROW (1-based) is a row that changed after the screenshot.
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/cp1252.h"
#include "host/window.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool ReadPpm(const std::string& path, Image& img) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> img.width >> img.height >> maxValue;
  if (magic != "P6" || img.width <= 0 || img.height <= 0 || maxValue != 255) return false;
  in.get();
  img.rgb.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3);
  in.read(reinterpret_cast<char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
  return static_cast<bool>(in);
}

// The 25 rows of the screen log as code points, 80 to a row.
bool ReadScreenLog(const std::string& path, std::vector<std::u32string>& rows) {
  std::ifstream in(path);
  std::string line;
  while (rows.size() < host::kGridRows && std::getline(in, line)) {
    std::u32string row;
    for (std::size_t i = 0; i < line.size();) {
      const long cp = host::DecodeUtf8(line, i);
      row.push_back(cp < 0 ? U'?' : static_cast<char32_t>(cp));
    }
    row.resize(host::kGridColumns, U' ');
    rows.push_back(row);
  }
  return rows.size() == host::kGridRows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: grid_shot_check SHOT.ppm SCREEN.log [IGNORED_ROW]\n");
    return 2;
  }
  const int ignoredRow = argc > 3 ? std::atoi(argv[3]) - 1 : -1;
  Image img;
  std::vector<std::u32string> rows;
  if (!ReadPpm(argv[1], img)) return std::fprintf(stderr, "cannot read %s\n", argv[1]), 1;
  if (!ReadScreenLog(argv[2], rows)) return std::fprintf(stderr, "cannot read %s\n", argv[2]), 1;
  if (img.width % host::kGridColumns || img.height % host::kGridRows) {
    std::fprintf(stderr, "the window is %dx%d, not a whole number of cells\n", img.width, img.height);
    return 1;
  }
  const int cw = img.width / host::kGridColumns, lh = img.height / host::kGridRows;
  int faults = 0;
  std::map<std::string, std::string> looks;  // colours and character: its first picture
  std::map<std::string, char32_t> owners;    // colours and picture: whose it is
  for (int r = 0; r < host::kGridRows; ++r) {
    if (r == ignoredRow) continue;
    for (int c = 0; c < host::kGridColumns; ++c) {
      std::string cell;
      std::map<std::uint32_t, int> colours;
      for (int y = r * lh; y < (r + 1) * lh; ++y)
        for (int x = c * cw; x < (c + 1) * cw; ++x) {
          const unsigned char* p = &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3];
          cell.append(reinterpret_cast<const char*>(p), 3);
          ++colours[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
        }
      // The background is the commonest colour, the ink the one farthest
      // from it; a cell with one colour shows nothing.
      std::uint32_t bg = 0, fg = 0;
      int most = 0, far = -1;
      for (auto [colour, n] : colours)
        if (n > most) most = n, bg = colour;
      for (auto [colour, n] : colours) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((colour >> shift) & 255) - int((bg >> shift) & 255));
        if (d > far) far = d, fg = colour;
      }
      const int ink = static_cast<int>(cell.size() / 3) - most;
      const char32_t ch = rows[r][c];
      const bool blank = ch == U' ' || ch == 0xA0;
      if (blank != (ink == 0)) {
        std::fprintf(stderr, "cell %d,%d holds U+%04X but has %d pixels of ink\n", c + 1, r + 1,
                     static_cast<unsigned>(ch), ink);
        ++faults;
        continue;
      }
      if (blank) continue;
      const std::string key = std::to_string(bg) + "/" + std::to_string(fg) + "/";
      auto [seen, isNew] = looks.emplace(key + std::to_string(ch), cell);
      if (!isNew && seen->second != cell) {
        std::fprintf(stderr, "cell %d,%d: U+%04X looks unlike its first showing\n", c + 1, r + 1,
                     static_cast<unsigned>(ch));
        ++faults;
      }
      auto [owner, fresh] = owners.emplace(key + cell, ch);
      if (!fresh && owner->second != ch) {
        std::fprintf(stderr, "cell %d,%d: U+%04X looks like U+%04X\n", c + 1, r + 1,
                     static_cast<unsigned>(ch), static_cast<unsigned>(owner->second));
        ++faults;
      }
    }
  }
  std::printf("%dx%d cells of %dx%d pixels, %zu characters seen, %d faults\n", host::kGridColumns,
              host::kGridRows, cw, lh, looks.size(), faults);
  return faults ? 1 : 0;
}
