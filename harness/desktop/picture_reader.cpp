// Reading the game's cells back from a picture of the window: each cell's 64 pixels matched
// against the PC's glyphs, as the PC's own read-back does.
#include "harness/desktop/picture_reader.hpp"

#include <algorithm>

#include "platform/common/pc_font.hpp"
#include "platform/window_parts/window_picture.hpp"

namespace desktop {

namespace {

std::uint8_t CodeOf(const Glyph& glyph) {
  for (std::size_t code = 0; code < pcFont.size(); ++code)
    if (pcFont[code] == glyph) return static_cast<std::uint8_t>(code);
  return 0;
}

// The device pixel in the middle of picture pixel index of pixels, stretched over length:
// pixel i covers the device pixels from i * length / pixels up to the next pixel's first.
int Middle(int start, int index, int pixels, int length) {
  const int first = index * length / pixels;
  const int next = (index + 1) * length / pixels;
  return start + (first + next - 1) / 2;
}

}  // namespace

Area LitArea(const Pixels& pixels) {
  int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (pixels.At(x, y) != black) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

Cells ReadCells(const Pixels& pixels, Area area, std::uint32_t background) {
  Cells cells{};
  for (int row = 0; row < layout::rows; ++row)
    for (int column = 0; column < layout::columns; ++column) {
      Glyph glyph{};
      for (int line = 0; line < picture::cellSize; ++line)
        for (int bit = 0; bit < picture::cellSize; ++bit) {
          const int x =
              Middle(area.x, column * picture::cellSize + bit, picture::width, area.width);
          const int y =
              Middle(area.y, row * picture::cellSize + line, picture::height, area.height);
          if (pixels.At(x, y) != background)
            glyph[line] = static_cast<std::uint8_t>(glyph[line] | (0x80 >> bit));
        }
      cells[row][column] = CodeOf(glyph);
    }
  return cells;
}

Cells AsShown(const Cells& cells) {
  Cells shown{};
  for (int row = 0; row < layout::rows; ++row)
    for (int column = 0; column < layout::columns; ++column)
      shown[row][column] = CodeOf(pcFont[cells[row][column]]);
  return shown;
}

std::string DifferentRows(const Cells& seen, const Cells& expected) {
  std::string rows;
  for (int row = 0; row < layout::rows; ++row) {
    if (seen[row] == expected[row]) continue;
    rows += "\nrow " + std::to_string(row + 1) + ": seen";
    for (const std::uint8_t code : seen[row]) rows += " " + std::to_string(code);
    rows += "\n        expected";
    for (const std::uint8_t code : expected[row]) rows += " " + std::to_string(code);
  }
  return rows;
}

}  // namespace desktop
