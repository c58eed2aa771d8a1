// Where the terminal's cursor is, and the shortest way to move it that every terminal with
// the capabilities takes the same way: capabilities and cursor in, bytes out.
#include "platform/moves/moves.hpp"

#include "platform/common/glyphs.hpp"

namespace {

std::string Repeat(const std::string& step, int times) {
  if (step.empty()) return {};
  std::string steps;
  for (int i = 0; i < times; ++i) steps += step;
  return steps;
}

void KeepShorter(std::string& best, bool& found, std::string candidate, bool possible = true) {
  if (!possible) return;
  if (!found || candidate.size() < best.size()) best = std::move(candidate);
  found = true;
}

// Which side of the scroll region's margins an area row is on: above it, in it, below it.
int Zone(int row) {
  if (row < layout::scrollTop - 1) return -1;
  return row <= layout::scrollBottom - 1 ? 0 : 1;
}

// A relative move down (cud, cud1, line feed) that starts in the scroll region stops at its
// bottom margin on a DEC terminal and on xterm, tmux and screen, but passes it on others;
// a move up likewise at the top margin, and a line feed or reverse index on a margin scrolls.
// Kept to one side of the margins, they stop short of them everywhere; across them, only
// the absolute vpa.
std::string Vertical(const Capabilities& caps, const Cursor& cursor, int row, bool& possible) {
  const int steps = row - cursor.row;
  possible = true;
  if (steps == 0) return {};
  std::string best;
  bool found = false;
  if (Zone(row) == Zone(cursor.row)) {
    if (steps < 0) {
      KeepShorter(best, found, Format(caps.cuu, -steps), !caps.cuu.empty());
      KeepShorter(best, found, Repeat(caps.cuu1, -steps), !caps.cuu1.empty());
    } else {
      KeepShorter(best, found, Format(caps.cud, steps), !caps.cud.empty());
      KeepShorter(best, found, Repeat(caps.cud1, steps), !caps.cud1.empty());
    }
  }
  KeepShorter(best, found, Format(caps.vpa, cursor.top + row), !caps.vpa.empty());
  possible = found;
  return best;
}

// Moves on one row. Back space from the first column wraps back on some terminals, but the
// steps here end at the target, so none is sent there. The cursor is known, so it is not
// waiting to wrap in the last column.
std::string Horizontal(const Capabilities& caps, const Cursor& cursor, int row, int column,
                       const Cells& shown, bool sameRow, bool& possible) {
  const int steps = column - cursor.column;
  possible = true;
  if (steps == 0) return {};
  std::string best;
  bool found = false;
  if (steps > 0) {
    KeepShorter(best, found, Format(caps.cuf, steps), !caps.cuf.empty());
    KeepShorter(best, found, Repeat(caps.cuf1, steps), !caps.cuf1.empty());
    // Writing again what the terminal already shows moves the cursor just as well.
    if (sameRow) {
      std::string again;
      for (int c = cursor.column; c < column; ++c) again += GlyphBytes(shown[row][c], caps.utf8);
      KeepShorter(best, found, again);
    }
  } else {
    KeepShorter(best, found, Format(caps.cub, -steps), !caps.cub.empty());
    KeepShorter(best, found, Repeat(caps.cub1, -steps), !caps.cub1.empty());
  }
  const int target = cursor.left + column;
  KeepShorter(best, found, Format(caps.hpa, target), !caps.hpa.empty());
  KeepShorter(best, found, caps.cr + (target == 0 ? std::string() : Format(caps.cuf, target)),
              !caps.cr.empty() && (target == 0 || !caps.cuf.empty()));
  possible = found;
  return best;
}

}  // namespace

Cursor PlaceArea(TerminalSize size) {
  Cursor cursor;
  cursor.size = size;
  cursor.top = size.rows > layout::rows ? (size.rows - layout::rows) / 2 : 0;
  cursor.left = size.columns > layout::columns ? (size.columns - layout::columns) / 2 : 0;
  return cursor;
}

std::string ScrollRegion(const Capabilities& caps, Cursor& cursor) {
  cursor.row = cursor.column = -1;
  return Format(caps.csr, cursor.top + layout::scrollTop - 1,
                cursor.top + layout::scrollBottom - 1);
}

// Scroll up (indn) scrolls the region wherever the cursor is and leaves the cursor; without
// it, a line feed or index on the region's bottom margin does.
void ScrollUp(const Capabilities& caps, std::string& out, Cursor& cursor) {
  if (!caps.indn.empty()) {
    out += Format(caps.indn, 1);
    return;
  }
  const Cells blank{};
  MoveTo(caps, out, cursor, layout::scrollBottom - 1, cursor.column < 0 ? 0 : cursor.column, blank);
  out += caps.ind;
}

void MoveTo(const Capabilities& caps, std::string& out, Cursor& cursor, int row, int column,
            const Cells& shown) {
  out += Movement(caps, cursor, row, column, shown);
  cursor.row = row;
  cursor.column = column;
}

std::string Movement(const Capabilities& caps, const Cursor& cursor, int row, int column,
                     const Cells& shown) {
  if (cursor.row == row && cursor.column == column) return {};
  std::string best = Format(caps.cup, cursor.top + row, cursor.left + column);
  if (cursor.row >= 0) {
    bool vertical = false;
    bool horizontal = false;
    std::string move = Vertical(caps, cursor, row, vertical);
    move += Horizontal(caps, cursor, row, column, shown, row == cursor.row, horizontal);
    if (vertical && horizontal && move.size() < best.size()) best = move;
  }
  return best;
}

void Advance(Cursor& cursor) {
  if (cursor.left + cursor.column + 1 >= cursor.size.columns)
    cursor.row = cursor.column = -1;  // the terminal may wrap or wait to wrap: not known
  else
    ++cursor.column;
}
