// The program's normal end, and the break request that leads there.
#include "console/program_end.hpp"

#include "console/host.hpp"
#include "console/keyboard.hpp"
#include "console/screen.hpp"

void CheckBreak() {
  if (!host::TakeBreakRequest()) return;
  DiscardWaitingKeys();
  EndProgram();
}

void EndProgram() {
  RestoreStartupDisplay();
  throw ProgramEnd{};
}
