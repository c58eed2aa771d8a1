// The window's picture: the PC's 320x200 four-colour mode, drawn cell by cell from the screen.
#include "platform/window_parts/window_picture.hpp"

#include "platform/common/pc_font.hpp"

namespace {

// The PC's 16 colours in their order: black, blue, green, cyan, red, magenta, brown, light
// grey, then the same eight bright.
constexpr std::array<Rgb, picture::pcColours> pcColours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

constexpr int cyan = 11;
constexpr int magenta = 13;
constexpr int white = 15;

}  // namespace

void DrawCell(Picture& out, int row, int column, std::uint8_t code) {
  const Glyph& glyph = pcFont[code];
  for (int line = 0; line < picture::cellSize; ++line) {
    const int y = row * picture::cellSize + line;
    std::uint8_t* pixel = &out[static_cast<std::size_t>(y) * picture::width +
                               static_cast<std::size_t>(column * picture::cellSize)];
    for (int bit = 0; bit < picture::cellSize; ++bit)
      pixel[bit] = (glyph[line] & (0x80 >> bit)) != 0 ? picture::text : picture::background;
  }
}

std::array<Rgb, 4> Palette(int background) {
  return {pcColours[background & (picture::pcColours - 1)], pcColours[cyan], pcColours[magenta],
          pcColours[white]};
}
