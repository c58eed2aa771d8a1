// The 25-row text screen: printing, wrapping, scrolling and read-back.
#pragma once

#include <string>

#include "console/errors.hpp"
#include "console/layout.hpp"
#include "console/text.hpp"

// The display mode of the game's screen: 320 by 200 pixels in four colours, 25 rows of 40
// cells. It is the only mode SetScreenMode takes.
constexpr int fourColourMode = 1;

void SetScreenMode(int mode, ErrorPlace where);
void SetBackground(int colour);
void ClearScreen();
void MoveCursor(int row, int column, ErrorPlace where);
void PrintText(const Text& text);
void PrintNumber(double value, ErrorPlace where);
void EndLine();
int ReadCell(int row, int column, ErrorPlace where);

// Back to the display found at start, which blanks it; the print position stays.
void RestoreStartupDisplay();
// Prints without looking for a break request: the report of a run-time error.
void PrintReport(const Text& text);

// The start-up state: the display found at start, blank, the cursor at (1, 1).
void ResetScreen();

// Read-back for the display and for tests.
const Cells& ScreenCells();
// Whether the cells changed since the last take.
bool TakeScreenChange();
struct CursorPosition {
  int row;
  int column;
  bool scrollOwed;
};
CursorPosition Cursor();
// One row as text: each code as its character, blanks as spaces.
std::string ScreenRow(int row);
