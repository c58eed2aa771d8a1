// The answers to what the signal handlers noticed: an ending signal ends the game, a suspend
// gives the terminal back until the game is continued, a resume retakes it, and a resize
// draws everything again for the new size.
#include "platform/terminal/signal_answers.hpp"

#include <csignal>

#include "console/outside_end.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/growth.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/terminal_display.hpp"

// A hung-up terminal has no size to be given back.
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
