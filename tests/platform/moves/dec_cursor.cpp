// A small terminal that follows only the cursor, by the DEC rules, for replaying moves.
#include "tests/platform/moves/dec_cursor.hpp"

#include <algorithm>
#include <cstdint>

namespace dec {
namespace {

void Fault(Terminal& t, const std::string& why) {
  // Only the first fault is kept, since later ones may merely follow from it.
  if (t.fault.empty()) t.fault = why;
}

void ScrollRegion(Terminal& t, int by) {
  t.scrolls += by;
  for (int i = 0; i < std::abs(by); ++i) {
    if (by > 0) {
      // Rows are copied starting at the edge the text moves towards, so each row is read before it
      // is overwritten. Scrolling down therefore runs from the bottom margin up.
      for (int row = t.top; row < t.bottom; ++row)
        for (int c = 0; c < t.columns; ++c) CellAt(t, row, c) = CellAt(t, row + 1, c);
      for (int c = 0; c < t.columns; ++c) CellAt(t, t.bottom, c) = " ";
    } else {
      for (int row = t.bottom; row > t.top; --row)
        for (int c = 0; c < t.columns; ++c) CellAt(t, row, c) = CellAt(t, row - 1, c);
      for (int c = 0; c < t.columns; ++c) CellAt(t, t.top, c) = " ";
    }
  }
}

// A relative move from the last column before its wrap is made lands differently on
// different terminals.
void RelativeMove(Terminal& t) {
  if (t.pendingWrap) Fault(t, "relative move while a wrap is pending");
  t.pendingWrap = false;
}

// Line feed and index: the bottom margin scrolls the region; the screen's last row, outside
// the region, stays put.
void LineFeed(Terminal& t) {
  RelativeMove(t);
  if (t.row == t.bottom)
    ScrollRegion(t, 1);
  else if (t.row < t.rows - 1)
    ++t.row;
}

void ReverseIndex(Terminal& t) {
  RelativeMove(t);
  // Only a cursor exactly on the top margin scrolls. One above the region climbs to row 0 and
  // stays there.
  if (t.row == t.top)
    ScrollRegion(t, -1);
  else if (t.row > 0)
    --t.row;
}

void Print(Terminal& t, std::string character) {
  // The wrap is made only when another character follows. The flag is cleared before the line
  // feed, which would otherwise record a fault for a relative move.
  if (t.pendingWrap) {
    t.pendingWrap = false;
    t.column = 0;
    LineFeed(t);
  }
  CellAt(t, t.row, t.column) = std::move(character);
  if (t.column == t.columns - 1)
    t.pendingWrap = true;
  else
    ++t.column;
}

int Param(const std::vector<int>& params, std::size_t at, int otherwise) {
  // A parameter that is missing or zero takes the default, so CSI A and CSI 0 A both move by one.
  return at < params.size() && params[at] > 0 ? params[at] : otherwise;
}

void ControlSequence(Terminal& t, const std::vector<int>& params, bool privateMode, char final) {
  const int n = Param(params, 0, 1);
  // A margin stops only a cursor that starts on its inner side. With top at 3 on a strict
  // terminal, moving up 10 from row 5 ends on row 3, but from row 2 it ends on row 0; a lax one
  // reaches row 0 from both.
  const bool inOrBelow = t.row >= t.top;
  const bool inOrAbove = t.row <= t.bottom;
  if (privateMode) {
    if (final != 'h' && final != 'l') Fault(t, std::string("private sequence ") + final);
    return;
  }
  switch (final) {
    case 'A':
      RelativeMove(t);
      t.row = std::max(t.strict && inOrBelow ? t.top : 0, t.row - n);
      break;
    case 'B':
      RelativeMove(t);
      t.row = std::min(t.strict && inOrAbove ? t.bottom : t.rows - 1, t.row + n);
      break;
    case 'C':
      RelativeMove(t);
      t.column = std::min(t.columns - 1, t.column + n);
      break;
    case 'D':
      RelativeMove(t);
      t.column = std::max(0, t.column - n);
      break;
    case 'H':
    case 'f':
      t.pendingWrap = false;
      // Positions are sent counting from 1 and kept from 0. They refer to the whole screen, not
      // the region, and those too large end on the last row or column.
      t.row = std::min(t.rows, Param(params, 0, 1)) - 1;
      t.column = std::min(t.columns, Param(params, 1, 1)) - 1;
      break;
    case 'd':
      t.pendingWrap = false;
      t.row = std::min(t.rows, n) - 1;
      break;
    case 'G':
    case '`':
      t.pendingWrap = false;
      t.column = std::min(t.columns, n) - 1;
      break;
    case 'S':
      ScrollRegion(t, n);
      break;
    case 'T':
      ScrollRegion(t, -n);
      break;
    case 'r':
      // Without parameters the region becomes the whole screen. Setting it also sends the cursor
      // home, so a caller cannot count on the old position.
      t.top = Param(params, 0, 1) - 1;
      t.bottom = Param(params, 1, t.rows) - 1;
      t.row = t.column = 0;
      t.pendingWrap = false;
      break;
    // Accepted without effect, as none of these moves the cursor here. Erasing is not replayed, so
    // the cells keep their text.
    case 'J':
    case 'K':
    case 'm':
    case 'h':
    case 'l':
    case 't':
      break;
    default:
      Fault(t, std::string("control sequence ") + final);
  }
}

}  // namespace

Terminal Open(int rows, int columns, bool strict) {
  Terminal t;
  t.rows = rows;
  t.columns = columns;
  t.strict = strict;
  t.bottom = rows - 1;
  t.cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), " ");
  return t;
}

std::string& CellAt(Terminal& t, int row, int column) {
  // Cells lie row after row: on 40 columns, row 2, column 5 is index 85. The index is not checked,
  // so both must lie on the screen.
  return t.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(t.columns) +
                 static_cast<std::size_t>(column)];
}

void Feed(Terminal& t, std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == 0x1b) {
      const char next = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
      at += 2;
      if (next == '[') {
        // Starts with one zero, so there is a number to add digits to and a bare sequence takes
        // its defaults. In 12;5 the digits build 12, the semicolon adds a zero, and that becomes
        // 5.
        std::vector<int> params{0};
        bool privateMode = false;
        for (; at < bytes.size(); ++at) {
          const char c = bytes[at];
          if (c == '?') {
            privateMode = true;
          } else if (c >= '0' && c <= '9') {
            params.back() = params.back() * 10 + (c - '0');
          } else if (c == ';') {
            params.push_back(0);
          } else {
            // Any other byte is the final one. A sequence cut off by the end of the bytes does
            // nothing and is not continued by the next call, so each call needs whole sequences.
            ControlSequence(t, params, privateMode, c);
            ++at;
            break;
          }
        }
      } else if (next == 'D') {
        LineFeed(t);
      } else if (next == 'M') {
        ReverseIndex(t);
      } else if (next == 'E') {
        LineFeed(t);
        t.column = 0;
      } else if (next == '(' || next == ')') {
        ++at;  // a character set chosen
      } else if (next != '=' && next != '>') {
        Fault(t, std::string("escape ") + next);
      }
    } else if (byte == '\r') {
      t.pendingWrap = false;
      t.column = 0;
    } else if (byte == '\n') {
      LineFeed(t);
      ++at;
      continue;
    } else if (byte == '\b') {
      RelativeMove(t);
      // Back space from the first column goes back to the row above on some terminals.
      if (t.column == 0) Fault(t, "back space in the first column");
      t.column = std::max(0, t.column - 1);
    } else if (byte == '$' && at + 1 < bytes.size() && bytes[at + 1] == '<') {
      Fault(t, "padding markup sent as text");
    }
    // The escape branch has already stepped past its whole sequence.
    if (byte == 0x1b) continue;
    // A lead byte is taken with its continuation bytes, so a UTF-8 character fills one cell and
    // moves the cursor one column. Stray continuation bytes and other controls are skipped.
    if (byte >= 0x20 && byte != 0x7f && (byte < 0x80 || byte >= 0xc0)) {
      std::size_t length = 1;
      while (at + length < bytes.size() &&
             (static_cast<std::uint8_t>(bytes[at + length]) & 0xc0) == 0x80)
        ++length;
      Print(t, std::string(bytes.substr(at, length)));
      at += length;
    } else {
      ++at;
    }
  }
}

}  // namespace dec
