// The terminal while the game holds it: its capabilities, its size, and the one place that
// writes to it.
#pragma once

#include <string>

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

// A capability with its numbers filled in and any padding left out; empty when absent.
std::string Format(const std::string& capability, int first = 0, int second = 0);

// Sends bytes to the terminal in one write. A terminal that has gone away ends the game.
void WriteOut(const std::string& bytes);

// Answers what the signal handlers noticed: ends, suspends, resumes and resizes.
void ServiceSignals();
