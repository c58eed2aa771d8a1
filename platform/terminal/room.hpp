// Room for the game on a terminal too small for it: the terminal asked to grow, the notice
// while it is still too small, and the game held while it does not fit.
#pragma once

// On a taken terminal: returns once the game fits, at once when it already does. False when
// the player left at the notice: the terminal is given back and the reason told on standard
// error. A player who chose the window does not come back here.
bool MakeRoom();

// A terminal made too small in play: the game is held, its clock standing still, until the
// terminal fits again; then the round goes on where it was. Returns at once when it fits, and
// when a break request is pending, for the game to end at its next print.
void HoldWhileTooSmall();

// Sleeps until the next tick boundary, or until a key arrives when wakeOnKey is set; a
// terminal made too small meanwhile holds the game first.
void SleepOnTerminal(bool wakeOnKey);
