// The terminal while the game holds it: taking it and giving it back, its capabilities, its
// size, and the one place that writes to it.
#pragma once

#include <string>

#include "platform/moves/terminfo.hpp"

bool TerminalOpen();
const Capabilities& Caps();
TerminalSize CurrentSize();
int InputFd();

// Takes the terminal for play: false, with the reason told on standard error, when it
// cannot show the game. The terminal is given back at exit, whatever else happens.
bool OpenTerminal();
// Gives the terminal back exactly as it was found. Does nothing when it is not taken.
void CloseTerminal();
// Gives the terminal back, stops the process as the suspend key asked, and takes the
// terminal again when it is continued.
void SuspendTerminal();
// Gives the terminal back and takes it again: the shell may have changed its modes.
void RetakeTerminal();
// Makes the crash path's restore ready for the terminal's present size.
void ArmCrashRestore();

// Sends bytes to the terminal in one write. A terminal that has gone away ends the game.
void WriteOut(const std::string& bytes);
// Writes after the game's own output, on the terminal as it was found; a failure is ignored.
void WriteAside(const std::string& bytes);
