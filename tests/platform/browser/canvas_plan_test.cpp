// The page's canvas a frame at a time: the scroll copied on the canvas itself and then the
// frame's puts give the picture a full redraw gives, and put no more cells than changed
// beyond the scroll.
#include "platform/browser/canvas_plan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/window_parts/window_picture.hpp"

namespace {

constexpr std::uint8_t crash = 15;  // the crash mark's code

// Prints text from a row and column counted from 1, as the game's cursor does.
Cells Print(Cells cells, int row, int column, std::string_view text) {
  for (const char c : text)
    cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column++ - 1)] =
        static_cast<std::uint8_t>(c);
  return cells;
}

// The console's scroll: rows 2 to 24 up to 1 to 23, row 24 blank, row 25 where it was.
Cells ScrolledUp(Cells cells, int times) {
  for (; times > 0; --times) {
    std::copy(cells.begin() + 1, cells.begin() + 24, cells.begin());
    cells[23].fill(0);
  }
  return cells;
}

Picture PictureOf(const Cells& cells) {
  Picture out{};
  for (int row = 0; row < layout::rows; ++row)
    for (int column = 0; column < layout::columns; ++column)
      DrawCell(out, row, column,
               cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
  return out;
}

// What the page does with a plan: the canvas copied onto itself rows up, then each put copied
// from the program's picture of the new cells.
Picture Apply(Picture canvas, const CanvasPlan& plan, const Picture& full) {
  constexpr std::size_t rowPixels = std::size_t{picture::width} * picture::cellSize;
  const auto by = static_cast<std::size_t>(plan.scroll) * rowPixels;
  if (plan.scroll > 0) std::memmove(canvas.data(), canvas.data() + by, 24 * rowPixels - by);
  for (const CanvasRect& rect : plan.puts)
    for (int y = rect.row * 8; y < (rect.row + rect.rows) * 8; ++y)
      for (int x = rect.column * 8; x < (rect.column + rect.columns) * 8; ++x) {
        const auto at = static_cast<std::size_t>(y) * picture::width + static_cast<std::size_t>(x);
        canvas[at] = full[at];
      }
  return canvas;
}

int CellsPut(const CanvasPlan& plan) {
  int cells = 0;
  for (const CanvasRect& rect : plan.puts) cells += rect.rows * rect.columns;
  return cells;
}

// A round under way: the last ship on the trail row, the ship, rocks below, the score.
Cells Playing() {
  Cells cells{};
  cells = Print(cells, 11, 19, "v");
  cells = Print(cells, 12, 20, "v");
  cells = Print(cells, 16, 8, "*");
  cells = Print(cells, 20, 33, "*");
  cells = Print(cells, 24, 12, "*");
  cells = Print(cells, 24, 27, "*");
  return Print(cells, 25, 1, "Score: 5");
}

// The next frame: risen one row, the ship a column right, two new rocks, the score.
Cells NextFrame() {
  Cells cells = ScrolledUp(Playing(), 1);
  cells = Print(cells, 12, 21, "v");
  cells = Print(cells, 24, 5, "*");
  cells = Print(cells, 24, 30, "*");
  return Print(cells, 25, 1, "Score: 6");
}

// The crash line over the trail row: the last ship blanked with a space, the mark, the words.
Cells Crashed() {
  Cells cells = Print(NextFrame(), 11, 20, " ");
  cells[10][20] = crash;
  return Print(cells, 11, 22, " CRASH!");
}

Cells Prompt() {
  Cells cells = ScrolledUp(Crashed(), 2);
  cells = Print(cells, 23, 1, "Crashed.");
  return Print(cells, 24, 1, "Play again? (y/n) ");
}

int LitCells(const Cells& cells) {
  int lit = 0;
  for (const auto& row : cells)
    lit += static_cast<int>(
        std::count_if(row.begin(), row.end(), [](std::uint8_t c) { return !LightsNoPixel(c); }));
  return lit;
}

struct Frame {
  const char* name;
  Cells shown;
  Cells cells;
  int scrolls;  // the console's since the last frame
  int scroll;
  int cellsPut;
  int puts;
};

TEST(CanvasPlanTest, ScrollThenChangesGiveTheFullPicture) {
  const Frame frames[] = {
      // Every lit cell of the first picture, one put for each row's run.
      {"first frame", Cells{}, Playing(), 0, 0, 13, 8},
      // The new ship, the score's digit, and on row 24 the two new rocks and the two old
      // ones the copy leaves there.
      {"a scroll with two rocks", Playing(), NextFrame(), 1, 1, 6, 6},
      // The space over the last ship counts, the one before the words looks as it did.
      {"the crash", NextFrame(), Crashed(), 0, 0, 8, 2},
      // Rows 23 and 24 keep the rocks the copy leaves: they and the new words are put.
      {"the prompt", Crashed(), Prompt(), 2, 2, 27, 6},
      // A clear puts exactly the cells that were lit.
      {"a clear", Prompt(), Cells{}, 0, 0, LitCells(Prompt()), 15},
      {"nothing changed", Prompt(), Prompt(), 0, 0, 0, 0},
      // A scroll the cells do not follow is no cheaper: the canvas is not moved.
      {"a scroll drawn over", Playing(), Playing(), 1, 0, 0, 0},
  };
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.name);
    Cells shown = frame.shown;
    const CanvasPlan plan = PlanCanvas(shown, frame.cells, frame.scrolls);
    EXPECT_EQ(plan.scroll, frame.scroll);
    EXPECT_EQ(CellsPut(plan), frame.cellsPut);
    EXPECT_EQ(plan.puts.size(), static_cast<std::size_t>(frame.puts));
    EXPECT_EQ(shown, frame.cells);
    const Picture full = PictureOf(frame.cells);
    EXPECT_TRUE(Apply(PictureOf(frame.shown), plan, full) == full);
  }
}

// A put covers a rectangle of cells: runs of the same columns on rows one below the other
// join into one.
TEST(CanvasPlanTest, JoinsRunsOfTheSameColumns) {
  Cells cells{};
  for (int row = 3; row <= 6; ++row) cells = Print(cells, row, 10, "###");
  cells = Print(cells, 7, 10, "##");
  Cells shown{};
  const CanvasPlan plan = PlanCanvas(shown, cells, 0);
  ASSERT_EQ(plan.puts.size(), 2U);
  EXPECT_EQ(plan.puts[0], (CanvasRect{2, 9, 4, 3}));
  EXPECT_EQ(plan.puts[1], (CanvasRect{6, 9, 1, 2}));
}

}  // namespace
