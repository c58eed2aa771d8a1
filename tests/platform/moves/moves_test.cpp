// The cursor moves and the scroll, replayed on a terminal that follows the DEC rules strictly
// and on one that lets relative moves through the margins: every move lands on its target in
// both, on the capabilities of the terminal types the game meets.
#include "platform/moves/moves.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/common/glyphs.hpp"
#include "platform/moves/terminfo.hpp"
#include "tests/platform/moves/dec_cursor.hpp"
#include "tests/platform/moves/terminal_type.hpp"

namespace {

struct Type {
  const char* name;
  bool withoutCud = false;  // cud taken away: a type that moves down only by line feeds
};

void PrintTo(const Type& type, std::ostream* out) {
  *out << type.name << (type.withoutCud ? " without cud" : "");
}

const std::vector<Type> types{{"xterm-256color"}, {"tmux-256color"}, {"screen"},     {"vt100"},
                              {"vt220"},          {"linux"},         {"vt100", true}};

std::string TypeName(const testing::TestParamInfo<Type>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name + (info.param.withoutCud ? "_without_cud" : "");
}

Capabilities Adjusted(const Type& type, Capabilities caps) {
  if (type.withoutCud) caps.cud.clear();
  return caps;
}

constexpr TerminalSize exact{25, 40};
constexpr TerminalSize larger{31, 81};  // the area centred, an odd cell over on each side

struct Replay {
  dec::Terminal strict;
  dec::Terminal lax;
};

// Both terminals with the game's scroll region set, as the display sets it.
Replay Prepare(const Capabilities& caps, Cursor& cursor) {
  Replay replay{dec::Open(cursor.size.rows, cursor.size.columns, true),
                dec::Open(cursor.size.rows, cursor.size.columns, false)};
  const std::string region = ScrollRegion(caps, cursor);
  for (dec::Terminal* t : {&replay.strict, &replay.lax}) dec::Feed(*t, region);
  return replay;
}

void Feed(Replay& replay, const std::string& bytes) {
  for (dec::Terminal* t : {&replay.strict, &replay.lax}) dec::Feed(*t, bytes);
}

void Show(Replay& replay, const Cursor& cursor, const Cells& shown) {
  for (dec::Terminal* t : {&replay.strict, &replay.lax})
    for (int row = 0; row < layout::rows; ++row)
      for (int column = 0; column < layout::columns; ++column)
        dec::CellAt(*t, cursor.top + row, cursor.left + column) =
            std::string(GlyphUtf8(shown[row][column]));
}

testing::AssertionResult Lands(const Replay& replay, const Cursor& cursor, int row, int column,
                               int scrolls, const std::vector<std::string>& cellsBefore) {
  for (const dec::Terminal* t : {&replay.strict, &replay.lax}) {
    const char* which = t->strict ? "strict" : "lax";
    if (!t->fault.empty()) return testing::AssertionFailure() << which << ": " << t->fault;
    if (t->row != cursor.top + row || t->column != cursor.left + column)
      return testing::AssertionFailure()
             << which << ": landed on terminal cell (" << t->row << ", " << t->column << "), not ("
             << cursor.top + row << ", " << cursor.left + column << ")";
    if (t->scrolls != scrolls)
      return testing::AssertionFailure() << which << ": scrolled " << t->scrolls << " times";
    if (scrolls == 0 && t->cells != cellsBefore)
      return testing::AssertionFailure() << which << ": the move changed what is shown";
  }
  return testing::AssertionSuccess();
}

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c == '\x1b')
      text += "\\E";
    else if (static_cast<unsigned char>(c) < 0x20)
      text += "^" + std::string(1, static_cast<char>(c + 64));
    else
      text += c;
  }
  return text;
}

// From an area cell reached by an absolute move to another, on a terminal of this size;
// cells counted from 0.
testing::AssertionResult MoveLands(const Capabilities& caps, TerminalSize size, const Cells& shown,
                                   std::pair<int, int> from, std::pair<int, int> to) {
  Cursor cursor = PlaceArea(size);
  Replay replay = Prepare(caps, cursor);
  Show(replay, cursor, shown);
  std::string bytes;
  MoveTo(caps, bytes, cursor, from.first, from.second, shown);
  Feed(replay, bytes);
  const std::vector<std::string> before = replay.strict.cells;
  bytes.clear();
  MoveTo(caps, bytes, cursor, to.first, to.second, shown);
  Feed(replay, bytes);
  return Lands(replay, cursor, to.first, to.second, 0, before)
         << " at " << size.columns << "x" << size.rows << ", bytes: " << Escaped(bytes);
}

// Moves from one cell to another of the game's area, rows 1 to 25 and columns 1 to 40.
struct Move {
  const char* rule;
  int fromRow, fromColumn, toRow, toColumn;
};

const std::vector<Move> moves{
    {"a move down out of the scroll region passes its bottom margin", 20, 8, 25, 1},
    {"a move down out of the region from its bottom margin does not line feed", 24, 1, 25, 1},
    {"a move up into the region from the score row passes the bottom margin", 25, 10, 24, 1},
    {"a long move up from the score row reaches the middle of the region", 25, 9, 12, 13},
    {"a move down inside the region ends on its bottom margin without scrolling", 1, 1, 24, 40},
    {"a move up inside the region ends on its top margin without scrolling", 24, 40, 1, 1},
    {"back space steps end in the first column and never start there", 12, 5, 12, 1},
    {"a move right on the score row", 25, 1, 25, 40},
    {"a move to the row above and the far column", 12, 1, 11, 40},
};

class MovesOnType : public testing::TestWithParam<Type> {};

TEST_P(MovesOnType, EachMoveLandsOnItsTargetUnderBothRules) {
  const TerminalType type(GetParam().name);
  ASSERT_TRUE(type.loaded) << "no terminfo entry";
  const Capabilities caps = Adjusted(GetParam(), type.caps);
  Cells shown{};
  for (auto& row : shown) row.fill('*');
  for (const TerminalSize size : {exact, larger})
    for (const Move& move : moves)
      EXPECT_TRUE(MoveLands(caps, size, shown, {move.fromRow - 1, move.fromColumn - 1},
                            {move.toRow - 1, move.toColumn - 1}))
          << move.rule;
}

// Every pair of a spread of cells, over a screen of random glyphs that a move may write
// again to get along its row.
TEST_P(MovesOnType, EveryPairOfCellsUnderBothRules) {
  const TerminalType type(GetParam().name);
  ASSERT_TRUE(type.loaded) << "no terminfo entry";
  const Capabilities caps = Adjusted(GetParam(), type.caps);
  std::mt19937 random(8);
  std::uniform_int_distribution<int> glyph(0, 3);
  const std::uint8_t glyphs[] = {0, '*', 'v', 176};
  Cells shown{};
  for (auto& row : shown)
    for (auto& cell : row) cell = glyphs[glyph(random)];
  const std::vector<int> rows{0, 1, 2, 11, 21, 22, 23, 24};
  const std::vector<int> columns{0, 1, 2, 7, 20, 37, 38, 39};
  for (const TerminalSize size : {exact, larger})
    for (const int fromRow : rows)
      for (const int fromColumn : columns)
        for (const int toRow : rows)
          for (const int toColumn : columns)
            ASSERT_TRUE(MoveLands(caps, size, shown, {fromRow, fromColumn}, {toRow, toColumn}))
                << "from area cell (" << fromRow << ", " << fromColumn << ") to (" << toRow << ", "
                << toColumn << ")";
}

// Types without a scroll-up capability scroll by a line feed or index on the bottom margin,
// and the score row below the region is reached from there by an absolute move.
TEST_P(MovesOnType, ScrollMovesTheRegionOnceAndTheScoreRowIsReachedAfter) {
  const TerminalType type(GetParam().name);
  ASSERT_TRUE(type.loaded) << "no terminfo entry";
  const Capabilities caps = Adjusted(GetParam(), type.caps);
  const Cells blank{};
  for (const TerminalSize size : {exact, larger})
    for (const auto& [row, column] : {std::pair{24, 8}, {11, 12}, {23, 0}, {0, 39}, {-1, -1}}) {
      SCOPED_TRACE("from area cell (" + std::to_string(row) + ", " + std::to_string(column) +
                   ") at " + std::to_string(size.columns) + "x" + std::to_string(size.rows));
      Cursor cursor = PlaceArea(size);
      Replay replay = Prepare(caps, cursor);
      std::string bytes;
      if (row >= 0) MoveTo(caps, bytes, cursor, row, column, blank);
      Feed(replay, bytes);
      const std::vector<std::string> before = replay.strict.cells;
      bytes.clear();
      ScrollUp(caps, bytes, cursor);
      MoveTo(caps, bytes, cursor, layout::bottomRow - 1, 0, blank);
      Feed(replay, bytes);
      EXPECT_TRUE(Lands(replay, cursor, layout::bottomRow - 1, 0, 1, before))
          << "bytes: " << Escaped(bytes);
    }
}

// Writing the terminal's last column leaves the cursor waiting to wrap, where terminals
// disagree about relative moves: the next move is absolute.
TEST_P(MovesOnType, AfterTheLastColumnOfTheTerminalTheNextMoveIsAbsolute) {
  const TerminalType type(GetParam().name);
  ASSERT_TRUE(type.loaded) << "no terminfo entry";
  const Capabilities caps = Adjusted(GetParam(), type.caps);
  Cells shown{};
  for (auto& row : shown) row.fill('*');
  Cursor cursor = PlaceArea(exact);
  Replay replay = Prepare(caps, cursor);
  Show(replay, cursor, shown);
  std::string bytes;
  MoveTo(caps, bytes, cursor, 11, layout::columns - 1, shown);
  bytes += GlyphUtf8('*');
  Advance(cursor);
  Feed(replay, bytes);
  const std::vector<std::string> before = replay.strict.cells;
  for (const auto& [row, column] : {std::pair{11, 38}, {12, 0}, {11, 0}}) {
    bytes.clear();
    Cursor after = cursor;
    Replay again = replay;
    MoveTo(caps, bytes, after, row, column, shown);
    Feed(again, bytes);
    EXPECT_TRUE(Lands(again, after, row, column, 0, before)) << "bytes: " << Escaped(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, MovesOnType, testing::ValuesIn(types), TypeName);

// vt100 asks for padding after clear, sgr0, cup and more; with its flow control the delays
// are dropped, and the markup never reaches the terminal.
TEST(Padding, NoMarkupLeavesTheVt100Entry) {
  const TerminalType type("vt100");
  ASSERT_TRUE(type.loaded);
  const Capabilities& caps = type.caps;
  ASSERT_NE(TerminfoString("clear").find("$<"), std::string::npos)
      << "the entry no longer asks for padding: the test shows nothing";
  for (const std::string* ready : {&caps.ind, &caps.cuu1, &caps.cud1, &caps.cuf1, &caps.cub1,
                                   &caps.cr, &caps.clear, &caps.sgr0})
    EXPECT_EQ(ready->find("$<"), std::string::npos) << Escaped(*ready);
  for (const std::string* filled :
       {&caps.cup, &caps.csr, &caps.cuu, &caps.cud, &caps.cuf, &caps.cub})
    EXPECT_EQ(Format(*filled, 3, 7).find("$<"), std::string::npos) << Escaped(*filled);
  for (const char* setup : {"smkx", "rmkx", "ri"})
    EXPECT_EQ(Format(TerminfoString(setup)).find("$<"), std::string::npos) << setup;
}

}  // namespace
