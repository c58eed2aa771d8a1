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
// cannot show the game. Started in the background, the game stops until it is brought to
// the foreground. The terminal is given back at exit, whatever else happens.
bool OpenTerminal();
// Gives the terminal back exactly as it was found. Does nothing when it is not taken.
void CloseTerminal();
// Gives the terminal back, stops the process by the signal that asked for it, and takes the
// terminal again when it is continued in the foreground; an ending signal sent meanwhile
// ends the game instead.
void SuspendTerminal(int signal);
// Gives the terminal back and takes it again: the shell may have changed its modes. In the
// background the game first stops until it is in the foreground again.
void RetakeTerminal();
// Makes the crash path's restore ready for the terminal's present size.
void ArmCrashRestore();

// Sends bytes to the terminal in one write. A terminal that has gone away has hung up: the
// game ends by the hang-up signal.
void WriteOut(const std::string& bytes);
// Writes after the game's own output, on the terminal as it was found; a failure is ignored.
void WriteAside(const std::string& bytes);
