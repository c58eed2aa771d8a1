// A terminal type's description loaded from the terminfo database while in scope.
#include "tests/platform/moves/terminal_type.hpp"

#include <curses.h>
#include <term.h>

#include "platform/moves/terminfo.hpp"

TerminalType::TerminalType(const char* name) {
  int status = 0;
  loaded = setupterm(name, 1, &status) == OK;
  if (loaded) caps = ReadCapabilities();
  caps.utf8 = true;
}

TerminalType::~TerminalType() {
  if (loaded) del_curterm(cur_term);
}
