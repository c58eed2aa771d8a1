// Room for the game on a terminal too small for it: the terminal asked to grow, the notice
// while it is still too small, and the terminal's own size given back at the end.
#pragma once

#include <string>

#include "platform/moves/terminfo.hpp"

// On a taken terminal: returns once the game fits, at once when it already does. False when
// the player left at the notice: the terminal is given back and the reason told on standard
// error. A player who chose the window does not come back here.
bool MakeRoom();

// A terminal made too small in play: the game is held, its clock standing still, until the
// terminal fits again; then the round goes on where it was. Returns at once when it fits.
void HoldWhileTooSmall();

// The bytes that give a terminal the game grew its own size back; empty when the game did
// not grow it, when the player has resized it since, or when it has gone.
std::string SizeBack(TerminalSize now);

// The terminal has a new size: the late answer to the game's size request when it is the size
// asked for, the player's own resize otherwise.
void NoteResize(TerminalSize now);

// Nothing is left to give back: the terminal hung up, or has its size back.
void ForgetGrowth();
