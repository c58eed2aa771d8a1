// The game's display in the console: its cells in the game's own screen buffer, or the
// notice while the console is too small for them.
#pragma once

#include <string>

#include "console/layout.hpp"

// Takes the console and makes room for the game: asks the console to grow, and waits at the
// notice while it is too small. False, with the reason told on standard error, when there is
// no console or the player left at the notice.
bool OpenConsoleDisplay();
void CloseConsoleDisplay();

void SetConsoleBackground(int colour);
// Shows the cells; while the console is too small the round is held at the notice.
void PresentOnConsole(const Cells& cells);

// Gives the player's buffer back first, so the line stays in the console after the game.
void WriteConsoleReport(const std::string& line);
