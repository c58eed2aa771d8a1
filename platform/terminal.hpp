// The terminal while the game holds it: taking it and giving it back, its capabilities, its
// size, and the one place that writes to it.
#pragma once

#include <string>

// The strings with parameters go out through Format; the others are ready to send.
struct Capabilities {
  std::string cup, csr, indn, ind;
  std::string cuu, cuu1, cud, cud1, cuf, cuf1, cub, cub1, hpa, vpa, cr;
  std::string clear, sgr0, setaf, setab;
  bool bce = false;
  int colours = 0;  // 0 when the game keeps the terminal's own colours
  bool utf8 = false;
};

struct TerminalSize {
  int rows;
  int columns;
};

bool TerminalOpen();
const Capabilities& Caps();
TerminalSize CurrentSize();
int InputFd();

// A capability with its numbers filled in and its padding dealt with; empty when absent.
std::string Format(const std::string& capability, int first = 0, int second = 0);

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
