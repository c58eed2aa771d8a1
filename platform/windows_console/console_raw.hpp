// The console itself: its input, the player's screen buffer and the game's own, the input
// modes, the size of its window, and the ends that come from outside it (the window closed,
// logoff, shutdown, Ctrl+Break).
#pragma once

#include <windows.h>

#include <vector>

struct ConsoleSize {
  int columns;
  int rows;
};

// Takes the console: the game's own screen buffer made active, the input with no line
// editing, no echo and no processing of Ctrl-C. False, with the reason told on standard
// error, when the program has no console.
bool TakeConsole();
// Gives the player's screen buffer and input modes back; nothing when not taken.
void GiveConsoleBack();
bool ConsoleTaken();

HANDLE ConsoleInput();
// Set once the console was closed or the session is ending; waited on with the input.
HANDLE ConsoleEndEvent();
bool ConsoleEnded();
// Reads and clears a Ctrl+Break that came as a control event.
bool TakeControlBreak();

// The size of the game's buffer's window: what the player sees.
ConsoleSize VisibleSize();
// Asks the console for a window of at least the game's size; the size it has after.
ConsoleSize GrowConsole();
// Blanks the whole of the game's buffer.
void ClearConsole();
// Writes cells of the given size at the top left of the visible window.
void WriteCells(const std::vector<CHAR_INFO>& cells, int columns, int rows);
