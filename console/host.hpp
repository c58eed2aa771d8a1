// The one interface between the console and the machine it runs on: display, keys, break
// request and clock. Each of the game's two programs links one platform behind it, the
// terminal's or the window's, chosen when it is linked; the tests link a scripted one.
#pragma once

#include <cstdint>
#include <string>

#include "console/layout.hpp"
#include "console/outside_end.hpp"

namespace host {

// The game's display: false, with the reason told on standard error, when it cannot be shown.
bool OpenDisplay();
// Gives the display back as it was found: the terminal restored, the window closed. Does
// nothing when the display is not open.
void CloseDisplay();

// What the console's screen did, told as it happens, so the display can follow it cheaply.
void ClearArea();
void ScrollArea();
void SetBackground(int colour);
// Brings the display up to the screen's cells, in one piece.
void Present(const Cells& cells);

// A key's bytes are waiting to be read.
bool KeyWaiting();
// Reads the one key that is waiting and gives its text; empty when its bytes form no key.
std::string TakeKey();
// Throws away every key that is waiting.
void DiscardKeys();

// Reads and clears the break request in one step.
bool TakeBreakRequest();

// Whole clock ticks of 65536/1193180 s since local midnight.
std::int32_t Ticks();
// Sleeps until the clock reads tick due or later, or falls back at midnight, or until a key
// arrives when wakeOnKey is set. A host may wake sooner: the game reads the clock and waits on.
void SleepUntilTick(std::int32_t due, bool wakeOnKey);

// Closes the display and writes a run-time error report where the game was started from.
void WriteReport(const std::string& line);

// Ends the process by the signal that ended the game, so the shell sees why.
[[noreturn]] void DieOf(int signal);

}  // namespace host
