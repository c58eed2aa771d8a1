// The least bytes the benchmark holds the game's output against: a frame costs its scroll,
// its changed cells' glyphs and the moves to their runs, the runs taken in the cheapest order
// up to 14 of them and the nearest first beyond, on xterm's capabilities.
#include "bench/least_bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/moves/terminal_type.hpp"

namespace {

// Row 25 does not scroll, so what a frame draws there stays where it is in the next.
constexpr int scoreRow = 24;

// A screen with a glyph in each of the given columns of row 25, counted from 1.
Cells ScoreRowWith(const std::vector<int>& columns) {
  Cells cells{};
  for (const int column : columns) cells[scoreRow][column - 1] = '*';
  return cells;
}

struct Round {
  const char* rule;
  std::vector<std::vector<int>> frames;  // each frame's columns with a glyph on row 25
  std::vector<int> least;
};

// On xterm a scroll is "\e[1S" (4 bytes), the cursor from nowhere is set with "\e[25;1H"
// (7), a return is "\r" (1), and a blank cell that was shown is rewritten with a space (1).
const std::vector<Round> rounds{
    {"one changed cell: the scroll, its glyph and the absolute move to it", {{1}}, {4 + 1 + 7}},
    {"two runs: the one beside the cursor first, then back to the far one with a return, "
     "though the far one comes first on the row",
     {{20}, {1, 20, 21}},
     {4 + 1 + 8, 4 + 2 + 1}},
    {"more than 14 runs: each next run the nearest, one blank cell rewritten between two",
     {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}},
     {4 + 15 + 7 + 14}},
};

TEST(LeastBytes, EachFrameCostsItsScrollGlyphsAndCheapestMoves) {
  const TerminalType xterm("xterm-256color");
  ASSERT_TRUE(xterm.loaded);
  for (const Round& round : rounds) {
    std::vector<Cells> screens{Cells{}};
    for (const std::vector<int>& columns : round.frames) screens.push_back(ScoreRowWith(columns));
    EXPECT_EQ(bench::LeastRoundBytes(xterm.caps, screens), round.least) << round.rule;
  }
}

// From the cursor on column 11 of row 25, runs at columns 1, 9 and 13. Nearest first takes
// the return to column 1 (1 byte), then "\e[7C" to 9 (4), then rewrites 10 to 12 (3); the
// search goes back to 9 with two backspaces (2), rewrites 10 to 12 (3), then returns (1).
TEST(LeastBytes, TheSearchFindsAnOrderCheaperThanTheNearestFirst) {
  const TerminalType xterm("xterm-256color");
  ASSERT_TRUE(xterm.loaded);
  Cursor cursor = PlaceArea({layout::rows, layout::columns});
  cursor.row = scoreRow;
  cursor.column = 10;
  const Cells shown = ScoreRowWith({1, 9, 13});
  const std::vector<bench::Run> runs{{scoreRow, 0, 0}, {scoreRow, 8, 8}, {scoreRow, 12, 12}};
  EXPECT_EQ(bench::NearestFirstEndings(xterm.caps, cursor, runs, shown),
            (std::vector<int>{bench::never, bench::never, 1 + 4 + 3}));
  EXPECT_EQ(bench::SearchedEndings(xterm.caps, cursor, runs, shown)[0], 2 + 3 + 1);
}

}  // namespace
