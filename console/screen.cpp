// The 25-row text screen: printing, wrapping, scrolling and read-back.
#include "console/screen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "console/errors.hpp"
#include "console/host.hpp"
#include "console/numbers.hpp"
#include "console/program_end.hpp"

namespace {

struct Screen {
  Cells cells{};
  int row = 1;
  int column = 1;
  // A character printed in column 40 of row 24 or 25 owes a scroll, made before the next
  // character or line end; a cursor move drops it.
  bool scrollOwed = false;
  bool inGameMode = false;
  bool changed = false;  // since the display was last brought up to date
};

Screen screen;

bool OnScreen(int row, int column) {
  return row >= 1 && row <= layout::rows && column >= 1 && column <= layout::columns;
}

void BlankCells() {
  for (auto& line : screen.cells) line.fill(0);
  screen.changed = true;
}

// Rows 2 to 24 move up to rows 1 to 23 and row 24 comes up blank; row 25 never moves.
void ScrollUp() {
  auto& cells = screen.cells;
  std::copy(cells.begin() + layout::scrollTop, cells.begin() + layout::scrollBottom,
            cells.begin() + layout::scrollTop - 1);
  cells[layout::scrollBottom - 1].fill(0);
  screen.changed = true;
  screen.row = layout::scrollBottom;
  screen.column = 1;
  host::ScrollArea();
}

void PayOwedScroll() {
  if (!screen.scrollOwed) return;
  screen.scrollOwed = false;
  ScrollUp();
}

// Fit rule: a text of 1 to 40 codes that would run past column 40 starts on the next row.
void Draw(const Text& text) {
  const std::size_t length = text.length();
  if (length == 0) return;
  screen.changed = true;
  if (!screen.scrollOwed && length <= layout::columns &&
      screen.column + static_cast<int>(length) - 1 > layout::columns)
    EndLine();
  for (std::size_t i = 0; i < length; ++i) {
    PayOwedScroll();
    screen.cells[screen.row - 1][screen.column - 1] = text.at(i);
    if (++screen.column <= layout::columns) continue;
    screen.column = 1;
    if (++screen.row <= layout::scrollBottom) continue;
    screen.row = layout::scrollBottom;
    if (i + 1 < length)
      ScrollUp();
    else
      screen.scrollOwed = true;
  }
}

}  // namespace

void SetScreenMode(int mode, ErrorPlace where) {
  if (mode != fourColourMode || !host::OpenDisplay()) FailWithError(RunError::badValue, where);
  if (screen.inGameMode) return;
  screen.inGameMode = true;
  BlankCells();
  screen.row = screen.column = 1;
  screen.scrollOwed = false;
  host::ClearArea();
  host::SetBackground(0);
}

void SetBackground(int colour) { host::SetBackground(colour & 15); }

void ClearScreen() {
  BlankCells();
  screen.row = screen.column = 1;
  screen.scrollOwed = false;
  host::ClearArea();
}

void MoveCursor(int row, int column, ErrorPlace where) {
  if (!OnScreen(row, column)) FailWithError(RunError::badValue, where);
  screen.row = row;
  screen.column = column;
  screen.scrollOwed = false;
}

void PrintText(const Text& text) {
  CheckBreak();
  Draw(text);
}

void PrintNumber(double value, ErrorPlace where) {
  CheckBreak();
  if (!std::isfinite(value)) FailWithError(RunError::overflow, where);
  Draw(Text(NumberText(value)));
}

void EndLine() {
  PayOwedScroll();
  screen.column = 1;
  if (++screen.row > layout::scrollBottom) ScrollUp();
}

int ReadCell(int row, int column, ErrorPlace where) {
  if (!OnScreen(row, column)) FailWithError(RunError::badValue, where);
  const std::uint8_t code = screen.cells[row - 1][column - 1];
  return LightsNoPixel(code) ? 0 : code;
}

void RestoreStartupDisplay() {
  if (!screen.inGameMode) return;
  screen.inGameMode = false;
  BlankCells();
  host::CloseDisplay();
}

void PrintReport(const Text& text) { Draw(text); }

void ResetScreen() { screen = Screen{}; }

const Cells& ScreenCells() { return screen.cells; }

bool TakeScreenChange() { return std::exchange(screen.changed, false); }

CursorPosition Cursor() { return {screen.row, screen.column, screen.scrollOwed}; }

std::string ScreenRow(int row) {
  std::string line;
  for (const std::uint8_t code : screen.cells[row - 1])
    line += code == 0 ? ' ' : static_cast<char>(code);
  return line;
}
