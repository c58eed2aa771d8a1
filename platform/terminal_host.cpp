// The terminal behind the console's host interface: opening and closing the game's display
// on it, the run-time error report, and the answers to resize, suspend and resume.
#include "platform/terminal_host.hpp"

#include "console/host.hpp"
#include "platform/display.hpp"
#include "platform/signals.hpp"
#include "platform/terminal.hpp"

void ServiceSignals() {
  if (!TerminalOpen()) return;
  if (const int signal = TakeEndSignal()) throw host::TerminalEnd{signal};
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
    ArmCrashRestore();
    RepaintDisplay(CurrentSize());
  }
}

namespace host {

bool OpenDisplay() {
  if (TerminalOpen()) return true;
  if (!OpenTerminal()) return false;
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
