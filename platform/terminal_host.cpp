// The terminal behind the console's host interface: opening and closing the game's display
// on it, the run-time error report, and the answers to resize, suspend and resume.
#include "platform/terminal_host.hpp"

#include <csignal>

#include "console/host.hpp"
#include "platform/display.hpp"
#include "platform/room.hpp"
#include "platform/signals.hpp"
#include "platform/terminal.hpp"

void ServiceSignals() {
  if (!TerminalOpen()) return;
  if (const int signal = TakeEndSignal()) {
    if (signal == SIGHUP) ForgetGrowth();
    throw host::TerminalEnd{signal};
  }
  if (TakeSuspend()) {
    ForgetDisplay();
    SuspendTerminal();
    RepaintDisplay(CurrentSize());
  }
  if (TakeResume()) {
    ForgetDisplay();
    RetakeTerminal();
    RepaintDisplay(CurrentSize());
  }
  if (TakeResize()) {
    ArmCrashRestore();
    RepaintDisplay(CurrentSize());
  }
}

namespace host {

bool OpenDisplay() {
  if (TerminalOpen()) return true;
  if (!OpenTerminal() || !MakeRoom()) return false;
  RepaintDisplay(CurrentSize());
  return true;
}

void CloseDisplay() {
  ForgetDisplay();
  CloseTerminal();
}

// The picture is taken before the signals are answered: a repaint draws it whole.
void Present(const Cells& cells) {
  TakeModel(cells);
  ServiceSignals();
  ShowChanges();
}

void WriteReport(const std::string& line) {
  CloseDisplay();
  WriteAside(line + "\n");
}

}  // namespace host
