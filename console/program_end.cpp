// The program's normal end, and the break request that leads there.
#include "console/program_end.hpp"

#include "console/host.hpp"
#include "console/key_queue.hpp"

void CheckBreak() {
  if (!host::TakeBreakRequest()) return;
  DiscardWaitingKeys();
  EndProgram();
}

void EndProgram() { throw ProgramEnd{}; }
