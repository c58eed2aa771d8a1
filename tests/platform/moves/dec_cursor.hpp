// A small terminal that follows only the cursor, by the DEC rules, for replaying the bytes of
// a move. Strict, it stops relative moves at the scroll region's margins as DEC terminals,
// xterm, tmux and screen do; lax, it lets them through as libvterm, st and the Linux console
// do. A move that is right lands on the same cell in both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dec {

struct Terminal {
  int rows = 25;
  int columns = 40;
  bool strict = true;
  int top = 0;  // the scroll region's margins, rows from 0
  int bottom = 24;
  int row = 0;
  int column = 0;
  bool pendingWrap = false;        // the last column written, the wrap not yet made
  int scrolls = 0;                 // of the region, up; down counts negative
  std::vector<std::string> cells;  // each cell's character, as UTF-8
  std::string fault;               // the first sequence these rules leave undefined
};

Terminal Open(int rows, int columns, bool strict);
std::string& CellAt(Terminal& terminal, int row, int column);
void Feed(Terminal& terminal, std::string_view bytes);

}  // namespace dec
