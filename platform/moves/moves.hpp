// Where the terminal's cursor is, and the shortest way to move it that every terminal with
// the capabilities takes the same way: capabilities and cursor in, bytes out.
#pragma once

#include <string>

#include "console/layout.hpp"
#include "platform/moves/terminfo.hpp"

struct Cursor {
  int top = 0;  // terminal row and column of the area's first cell, counted from 0
  int left = 0;
  TerminalSize size{0, 0};
  int row = -1;  // the cursor in area cells from 0; -1 when not known
  int column = -1;
};

// The game's area centred in the terminal; the cursor not known.
Cursor PlaceArea(TerminalSize size);
// Sets the scroll region to the area's rows 1 to 24, which forgets the cursor.
std::string ScrollRegion(const Capabilities& caps, Cursor& cursor);
// Scrolls the area's rows 1 to 24 up by one.
void ScrollUp(const Capabilities& caps, std::string& out, Cursor& cursor);
// The cheapest of an absolute and a relative move, rewriting cells already shown where that
// is shorter.
void MoveTo(const Capabilities& caps, std::string& out, Cursor& cursor, int row, int column,
            const Cells& shown);
// The bytes of that move, without making it.
std::string Movement(const Capabilities& caps, const Cursor& cursor, int row, int column,
                     const Cells& shown);
// One cell written: the cursor moves on, unless it stood in the terminal's last column.
void Advance(Cursor& cursor);
