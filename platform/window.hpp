// The window display: the game as the PC showed it, 320x200 in four colours with the PC's
// own glyphs, in a window of the desktop. The host's operations, for the window.
#pragma once

#include <cstdint>
#include <string>

#include "console/layout.hpp"

namespace window {

// False, with the reason told on standard error, when no display can be opened.
bool OpenDisplay();
void CloseDisplay();

void SetBackground(int colour);
// Shows the cells, once, when they differ from what the window shows.
void Present(const Cells& cells);

bool KeyWaiting();
std::string TakeKey();
void DiscardKeys();
bool TakeBreakRequest();

// Sleeps until the next tick boundary, or until a key arrives when wakeOnKey is set.
void SleepUntilTick(bool wakeOnKey);

// Closes the window and writes the report on standard error.
void WriteReport(const std::string& line);

}  // namespace window
