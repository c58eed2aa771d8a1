// The picture on the page's canvas: the PC's 320x200 picture drawn cell by cell from the
// screen in the palette's colours, and only the rectangle around the changed cells copied
// onto the canvas, which the page scales. One copy a frame costs the browser less than one
// for each row, though it takes in unchanged cells between them.
#include "platform/browser/browser_display.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/browser/page_calls.hpp"
#include "platform/window_parts/window_picture.hpp"

namespace {

constexpr std::size_t pixelCount = std::size_t{picture::width} * picture::height;

struct Shown {
  bool open = false;
  Cells cells{};      // as the game last presented them, all blank at first
  Picture picture{};  // of those cells
  // The canvas's pixels: red, green, blue and alpha bytes in memory order.
  std::array<std::uint32_t, pixelCount> pixels{};
  int background = 0;
  bool stale = true;  // the whole canvas is to be drawn: new, or recoloured
};

Shown display;

std::uint32_t CanvasColour(Rgb colour) {
  constexpr std::uint32_t opaque = 0xFF000000;
  return opaque | std::uint32_t{colour.blue} << 16 | std::uint32_t{colour.green} << 8 | colour.red;
}

// Brings a rectangle of cells' pixels up to the picture and copies it onto the canvas.
void Draw(int row, int firstColumn, int lastColumn, int rows) {
  const std::array<Rgb, 4> palette = Palette(display.background);
  std::array<std::uint32_t, 4> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = CanvasColour(palette[i]);
  const int x = firstColumn * picture::cellSize;
  const int y = row * picture::cellSize;
  const int width = (lastColumn - firstColumn + 1) * picture::cellSize;
  const int height = rows * picture::cellSize;
  for (int line = y; line < y + height; ++line)
    for (int pixel = x; pixel < x + width; ++pixel) {
      const auto at = static_cast<std::size_t>(line) * picture::width + pixel;
      display.pixels[at] = colours[display.picture[at]];
    }
  mirval_draw(x, y, width, height);
}

}  // namespace

void OpenPage() {
  if (display.open) return;
  display.open = true;
  display.stale = true;
  mirval_show(reinterpret_cast<const std::uint8_t*>(display.pixels.data()));
}

void ClosePage() { display.open = false; }

void SetPageBackground(int colour) {
  if (display.background == colour) return;
  display.background = colour;
  display.stale = true;
}

// The changed cells are copied as one rectangle around them all.
void PresentOnPage(const Cells& cells) {
  if (!display.open) return;
  int top = layout::rows;
  int bottom = -1;
  int left = layout::columns;
  int right = -1;
  for (int row = 0; row < layout::rows; ++row)
    for (int column = 0; column < layout::columns; ++column) {
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(column);
      if (cells[r][c] == display.cells[r][c]) continue;
      display.cells[r][c] = cells[r][c];
      DrawCell(display.picture, row, column, cells[r][c]);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  if (display.stale)
    Draw(0, 0, layout::columns - 1, layout::rows);
  else if (bottom >= 0)
    Draw(top, left, right, bottom - top + 1);
  display.stale = false;
}

// The code a cell shows, row and column from 0: the page reads the crash and the score aloud.
extern "C" EMSCRIPTEN_KEEPALIVE int mirval_cell(int row, int column) {
  if (row < 0 || row >= layout::rows || column < 0 || column >= layout::columns) return 0;
  return display.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}
