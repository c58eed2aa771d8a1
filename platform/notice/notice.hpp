// The notice a terminal too small for the game shows: what the game needs, what the terminal
// has, and what the player can do, wrapped and centred to fit any size.
#pragma once

#include <string>
#include <vector>

#include "platform/moves/terminfo.hpp"

// What the player can do at the notice besides enlarging the terminal. In play there is
// nothing else: the game is held, and goes on where it was once the terminal fits again.
struct NoticeChoices {
  bool leave = false;   // q, Escape, Ctrl-C or Ctrl+\ leave the game
  bool window = false;  // w plays in a window instead
};

// The whole terminal, one string a row, each without spaces at its end.
std::vector<std::string> NoticeRows(TerminalSize size, NoticeChoices choices);
