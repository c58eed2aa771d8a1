// The program's normal end, and the break request that leads there.
#include "console/program_end.hpp"

#include "console/host.hpp"
#include "console/screen.hpp"

void CheckBreak() {
  if (!host::TakeBreakRequest()) return;
  host::DiscardKeys();
  EndProgram();
}

void EndProgram() {
  RestoreStartupDisplay();
  throw ProgramEnd{};
}
