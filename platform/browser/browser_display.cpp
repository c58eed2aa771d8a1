// The picture on the page's canvas: the PC's 320x200 picture drawn cell by cell from the
// screen in the palette's colours. A frame moves the scroll area up on the canvas itself, as
// the console scrolled, and puts only the cells that changed beyond that, so the browser
// takes in and scales little more than the frame's new cells.
#include "platform/browser/browser_display.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/browser/canvas_plan.hpp"
#include "platform/browser/page_calls.hpp"
#include "platform/window_parts/window_picture.hpp"

namespace {

constexpr std::size_t pixelCount = std::size_t{picture::width} * picture::height;

// The program's copy of what the canvas shows, moved and drawn as the canvas is.
struct Shown {
  bool open = false;
  Cells cells{};      // as the canvas shows them, all blank at first
  Picture picture{};  // of those cells
  // The canvas's pixels: red, green, blue and alpha bytes in memory order.
  std::array<std::uint32_t, pixelCount> pixels{};
  int background = 0;
  int scrolls = 0;    // the console's, since the last frame
  bool stale = true;  // the whole canvas is to be drawn: new, or recoloured
};

Shown display;

std::uint32_t CanvasColour(Rgb colour) {
  constexpr std::uint32_t opaque = 0xFF000000;
  return opaque | std::uint32_t{colour.blue} << 16 | std::uint32_t{colour.green} << 8 | colour.red;
}

// Draws a rectangle of cells into the picture and its pixels and copies it onto the canvas.
void Put(const CanvasRect& rect) {
  const std::array<Rgb, 4> palette = Palette(display.background);
  std::array<std::uint32_t, 4> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = CanvasColour(palette[i]);
  for (int row = rect.row; row < rect.row + rect.rows; ++row)
    for (int column = rect.column; column < rect.column + rect.columns; ++column)
      DrawCell(display.picture, row, column,
               display.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
  const int x = rect.column * picture::cellSize;
  const int y = rect.row * picture::cellSize;
  const int width = rect.columns * picture::cellSize;
  const int height = rect.rows * picture::cellSize;
  for (int line = y; line < y + height; ++line)
    for (int pixel = x; pixel < x + width; ++pixel) {
      const auto at = static_cast<std::size_t>(line) * picture::width + pixel;
      display.pixels[at] = colours[display.picture[at]];
    }
  mirval_draw(x, y, width, height);
}

// The scroll area moves up by rows on the canvas and in the program's copy alike.
void Scroll(int rows) {
  const std::size_t top = std::size_t{layout::scrollTop - 1} * picture::cellSize * picture::width;
  const std::size_t by = static_cast<std::size_t>(rows) * picture::cellSize * picture::width;
  const std::size_t kept = std::size_t{layout::scrollBottom - layout::scrollTop + 1} *
                               picture::cellSize * picture::width -
                           by;
  std::memmove(&display.picture[top], &display.picture[top + by], kept);
  std::memmove(&display.pixels[top], &display.pixels[top + by], kept * sizeof display.pixels[0]);
  mirval_move_up(static_cast<int>(top / picture::width), static_cast<int>(kept / picture::width),
                 static_cast<int>(by / picture::width));
}

// A new or recoloured canvas is filled with the background, which takes nothing in: then only
// the lit cells are put.
void Clear() {
  display.stale = false;
  const Rgb colour = Palette(display.background)[picture::background];
  display.cells = Cells{};
  display.picture.fill(picture::background);
  display.pixels.fill(CanvasColour(colour));
  mirval_clear(colour.red, colour.green, colour.blue);
}

}  // namespace

void OpenPage() {
  if (display.open) return;
  display.open = true;
  display.stale = true;
  mirval_show(reinterpret_cast<const std::uint8_t*>(display.pixels.data()),
              static_cast<int>(sizeof(display.pixels)));
}

void ClosePage() { display.open = false; }

void SetPageBackground(int colour) {
  if (display.background == colour) return;
  display.background = colour;
  display.stale = true;
}

void NotePageScroll() { ++display.scrolls; }

void PresentOnPage(const Cells& cells) {
  if (!display.open) return;
  const int scrolls = display.scrolls;
  display.scrolls = 0;
  if (display.stale) Clear();
  const CanvasPlan plan = PlanCanvas(display.cells, cells, scrolls);
  if (plan.scroll > 0) Scroll(plan.scroll);
  for (const CanvasRect& rect : plan.puts) Put(rect);
}

// The code a cell shows, row and column from 0: the page reads the crash and the score aloud.
EMSCRIPTEN_KEEPALIVE int mirval_cell(int row, int column) {
  if (row < 0 || row >= layout::rows || column < 0 || column >= layout::columns) return 0;
  return display.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}
