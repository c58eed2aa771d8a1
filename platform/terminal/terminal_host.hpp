// The terminal behind the console's host interface: opening and closing the game's display
// on it, and the run-time error report.
#pragma once

#include <string>

#include "console/layout.hpp"

// Takes the terminal and draws the game on it; false, with the reason told on standard
// error, when it cannot show the game.
bool OpenTerminalDisplay();
// Gives the terminal back as it was found. Does nothing when it is not taken.
void CloseTerminalDisplay();
// Draws the console's cells where the terminal differs, after answering the signals.
void PresentOnTerminal(const Cells& cells);
// Gives the terminal back and writes the line after the game's own output.
void WriteTerminalReport(const std::string& line);
