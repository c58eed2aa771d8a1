// What one frame does to the page's canvas: the scroll it copies on the canvas itself, then
// the rectangles of cells it puts from the program's picture.
#pragma once

#include <vector>

#include "console/layout.hpp"

// Cells from 0: rows down, columns across.
struct CanvasRect {
  int row = 0;
  int column = 0;
  int rows = 0;
  int columns = 0;
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

struct CanvasPlan {
  int scroll = 0;  // rows the scroll area moves up first
  std::vector<CanvasRect> puts;
};

// Whether two cells show the same picture: the codes that light no pixel all look blank.
bool SameLook(std::uint8_t shown, std::uint8_t code);

// The scroll area's rows, on cells or on the canvas: rows 1 to 23 move up by rows, as the
// console's do; the rows left below keep what they showed, as a copy of the canvas onto
// itself leaves them.
void ScrollShown(Cells& shown, int rows);

// Brings shown (the cells the canvas shows) up to cells. The scroll area moves up by the
// console's scrolls since the last frame when that leaves fewer cells to put; then each run
// of cells that look different on a row is put, joined with the runs of the same columns on
// the rows below it. No change, no put.
CanvasPlan PlanCanvas(Cells& shown, const Cells& cells, int scrolls);
