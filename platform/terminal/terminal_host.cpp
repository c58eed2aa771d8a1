// The terminal behind the console's host interface: opening and closing the game's display
// on it, and the run-time error report.
#include "platform/terminal/terminal_host.hpp"

#include <cstdio>

#include "platform/posix/descriptors.hpp"
#include "platform/terminal/room.hpp"
#include "platform/terminal/signal_answers.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/terminal_display.hpp"
#include "platform/terminal/window_program.hpp"

bool OpenTerminalDisplay() {
  if (TerminalOpen()) return true;
  KeepStandardDescriptors();
  if (!OpenTerminal() || !MakeRoom()) return false;
  RepaintDisplay(CurrentSize());
  return true;
}

void CloseTerminalDisplay() {
  ForgetDisplay();
  CloseTerminal();
}

// The picture is taken before the signals are answered: a repaint draws it whole.
void PresentOnTerminal(const Cells& cells) {
  TakeModel(cells);
  ServiceSignals();
  ShowChanges();
}

void WriteTerminalReport(const std::string& line) {
  CloseTerminalDisplay();
  if (HandedToWindow())
    std::fprintf(stderr, "%s\n", line.c_str());
  else
    WriteAside(line + "\n");
}
