// The window's picture: the PC's 320x200 four-colour mode, drawn cell by cell from the screen.
#include "platform/window_parts/window_picture.hpp"

#include "platform/common/pc_font.hpp"

namespace {

// The number must be 0 to 15, as it indexes the palette unchecked; each cast keeps the low byte,
// so 0xAA5500 gives AA, 55, 00.
Rgb PcColour(int number) {
  const std::uint32_t rgb = picture::pcPalette[static_cast<std::size_t>(number)];
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

}  // namespace

void DrawCell(Picture& out, int row, int column, std::uint8_t code) {
  const Glyph& glyph = pcFont[code];
  for (int line = 0; line < picture::cellSize; ++line) {
    const int y = row * picture::cellSize + line;
    // Row 1, column 2 starts at 8 * 320 + 16 = 2576; rows past 24 would run off the picture.
    std::uint8_t* pixel = &out[static_cast<std::size_t>(y) * picture::width +
                               static_cast<std::size_t>(column * picture::cellSize)];
    // The glyph's high bit is its leftmost pixel; unlit pixels are written too, which erases the
    // cell's previous glyph.
    for (int bit = 0; bit < picture::cellSize; ++bit)
      pixel[bit] = (glyph[line] & (0x80 >> bit)) != 0 ? picture::text : picture::background;
  }
}

std::array<Rgb, 4> Palette(int background) {
  // The mask keeps the table index in range: 17 becomes 1, blue.
  return {PcColour(background & (picture::pcColours - 1)), PcColour(picture::modeColours[0]),
          PcColour(picture::modeColours[1]), PcColour(picture::modeColours[2])};
}
