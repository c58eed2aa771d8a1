// The one interface between the console and the machine it runs on: display, keys, break
// request and clock. Each of the game's two programs links one platform behind it, the
// terminal's or the window's, chosen when it is linked; the tests link a scripted one.
#pragma once

#include <cstdint>
#include <string>

#include "console/layout.hpp"

namespace host {

// Raised by the platform when the terminal ends the game: it hung up (the hang-up signal),
// an ending signal came from outside, or the scripted input ran out (signal 0).
struct TerminalEnd {
  int signal;
};

// The game is to be shown in a window of the desktop. The terminal's platform hands the
// process over to the window's program, with the same arguments, and returns false, with the
// reason told on standard error, only when it cannot; the window's platform shows it already.
bool ShowInWindow(char* const* arguments);

// The game's display: false, with the reason told on standard error, when it cannot be shown.
bool OpenDisplay();
// Gives the terminal back as it was found. Does nothing when the display is not open.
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
// Sleeps until the next tick boundary, or until a key arrives when wakeOnKey is set.
void SleepUntilTick(bool wakeOnKey);

// Closes the display and writes a run-time error report on the terminal as it was found.
void WriteReport(const std::string& line);

// Ends the process by the signal that ended the game, so the shell sees why.
[[noreturn]] void DieOf(int signal);

}  // namespace host
