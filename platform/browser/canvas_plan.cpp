// What one frame does to the page's canvas: the scroll and the rectangles of cells to put,
// the least the frame's changes need beyond the scroll.
#include "platform/browser/canvas_plan.hpp"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int scrollRows = layout::scrollBottom - layout::scrollTop + 1;

int ChangedCells(const Cells& shown, const Cells& cells) {
  int changed = 0;
  for (std::size_t row = 0; row < cells.size(); ++row)
    for (std::size_t column = 0; column < cells[row].size(); ++column)
      if (!SameLook(shown[row][column], cells[row][column])) ++changed;
  return changed;
}

// The run joins the rectangle that ends on the row above with the same columns, if any.
void AddRun(std::vector<CanvasRect>& puts, int row, int column, int columns) {
  for (CanvasRect& rect : puts)
    if (rect.row + rect.rows == row && rect.column == column && rect.columns == columns) {
      ++rect.rows;
      return;
    }
  puts.push_back({row, column, 1, columns});
}

}  // namespace

bool SameLook(std::uint8_t shown, std::uint8_t code) {
  return shown == code || (LightsNoPixel(shown) && LightsNoPixel(code));
}

void ScrollShown(Cells& shown, int rows) {
  if (rows <= 0 || rows >= scrollRows) return;
  const auto top = shown.begin() + (layout::scrollTop - 1);
  std::copy(top + rows, top + scrollRows, top);
}

CanvasPlan PlanCanvas(Cells& shown, const Cells& cells, int scrolls) {
  CanvasPlan plan;
  if (scrolls > 0 && scrolls < scrollRows) {
    Cells scrolled = shown;
    ScrollShown(scrolled, scrolls);
    if (ChangedCells(scrolled, cells) < ChangedCells(shown, cells)) {
      plan.scroll = scrolls;
      shown = scrolled;
    }
  }
  for (int row = 0; row < layout::rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    for (int column = 0; column < layout::columns;) {
      const auto differs = [&](int c) {
        return !SameLook(shown[r][static_cast<std::size_t>(c)],
                         cells[r][static_cast<std::size_t>(c)]);
      };
      if (!differs(column)) {
        ++column;
        continue;
      }
      int end = column;
      while (end < layout::columns && differs(end)) ++end;
      AddRun(plan.puts, row, column, end - column);
      column = end;
    }
  }
  shown = cells;
  return plan;
}
