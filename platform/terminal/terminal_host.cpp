// The terminal behind the console's host interface: opening and closing the game's display
// on it, the run-time error report, and the answers to resize, suspend and resume.
#include "platform/terminal/terminal_host.hpp"

#include <csignal>
#include <cstdio>

#include "console/outside_end.hpp"
#include "platform/posix/descriptors.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/display.hpp"
#include "platform/terminal/room.hpp"
#include "platform/terminal/terminal.hpp"

namespace {
bool reportOnErrors = false;
}  // namespace

void ReportOnStandardError() { reportOnErrors = true; }

void ServiceSignals() {
  if (!TerminalOpen()) return;
  if (const int signal = TakeEndSignal()) {
    if (signal == SIGHUP) ForgetGrowth();
    throw host::OutsideEnd{signal};
  }
  if (const int signal = TakeSuspend()) {
    ForgetDisplay();
    SuspendTerminal(signal);
    RepaintDisplay(CurrentSize());
  }
  if (TakeResume()) {
    ForgetDisplay();
    RetakeTerminal();
    RepaintDisplay(CurrentSize());
  }
  if (TakeResize()) {
    NoteResize(CurrentSize());
    ArmCrashRestore();
    RepaintDisplay(CurrentSize());
  }
}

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
  if (reportOnErrors)
    std::fprintf(stderr, "%s\n", line.c_str());
  else
    WriteAside(line + "\n");
}
