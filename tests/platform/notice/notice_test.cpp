// The notice of a terminal too small for the game, laid out for the terminal's size: the
// whole terminal compared row by row.
#include "platform/notice/notice.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each case pairs a terminal size and a set of choices with the rows expected from NoticeRows, and
// the parameterised test compares the whole terminal, not just the text. A second test sweeps many
// sizes and checks what must hold at each of them: the row count, the width, no trailing blanks
// and some visible text.
struct Layout {
  const char* rule;
  // Rows come first here while the notice prints columns first: {5, 20} reads as 20x5 in the text.
  TerminalSize size;
  NoticeChoices choices;
  std::vector<std::string> rows;  // the rows from the top, the rest of the terminal blank
};

// GoogleTest finds this overload through the type's namespace and describes a failing case by its
// rule instead of its bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.rule; }

class NoticeLayout : public testing::TestWithParam<Layout> {};

TEST_P(NoticeLayout, FillsTheTerminalWithItsRows) {
  const Layout& layout = GetParam();
  std::vector<std::string> expected = layout.rows;
  // The rows added are empty strings, so a blank row made of spaces would fail the comparison.
  expected.resize(static_cast<std::size_t>(layout.size.rows));
  EXPECT_EQ(NoticeRows(layout.size, layout.choices), expected);
}

// Centring rounds down: in 80 columns the 64-character sentence starts after (80 - 64) / 2 = 8
// blanks, and 20x5. in 20 columns after 7. Seven rows of text in 24 leave (24 - 7) / 2 = 8 empty
// rows above.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NoticeLayout,
    testing::Values(
        Layout{"one cell shows the first letter of the short text", {1, 1}, {true, true}, {"N"}},
        Layout{"five rows of 20 take the short text, wrapped and centred line by line",
               {5, 20},
               {true, false},
               {"  Needs 40x25, has", "       20x5.", "", " Enlarge; q: leave."}},
        Layout{"with the window offered the short text loses its blank rows before a line",
               {5, 20},
               {true, true},
               {"  Needs 40x25, has", "       20x5.", "", "Enlarge; w: window;", "     q: leave."}},
        Layout{"80x24 has room for the full text, paragraphs apart, in the middle",
               {24, 80},
               {true, true},
               {"", "", "", "", "", "", "", "",
                "        The game needs a terminal of 40x25 or larger; this one is 80x24.", "",
                "                         Enlarge the terminal to play.", "",
                "                      Press w to play in a window instead.", "",
                "                  Press q, Escape, Ctrl-C or Ctrl+\\ to leave."}},
        Layout{"without a display the window is not offered",
               {24, 80},
               {true, false},
               {"", "", "", "", "", "", "", "", "",
                "        The game needs a terminal of 40x25 or larger; this one is 80x24.", "",
                "                         Enlarge the terminal to play.", "",
                "                  Press q, Escape, Ctrl-C or Ctrl+\\ to leave."}},
        Layout{"in play only the break key leaves: the game plays on",
               {20, 30},
               {},
               {"", "", "", "", "", "", " The game needs a terminal of",
                " 40x25 or larger; this one is", "            30x20.", "",
                " Enlarge the terminal to play", "             on.", "",
                "    Press Ctrl+\\ to leave."}},
        Layout{"in play the short text names the break key too",
               {3, 39},
               {},
               {"        Needs 40x25, has 39x3.", "", "        Enlarge; Ctrl+\\: leave."}},
        Layout{"the full text cut short falls back to the short one on a single line each",
               {3, 39},
               {true, true},
               {"        Needs 40x25, has 39x3.", "", "     Enlarge; w: window; q: leave."}}));

// However small, every row stays within the width and the text starts on the first rows.
TEST(NoticeLayoutTest, NoRowIsWiderThanTheTerminal) {
  // The ranges run past 40x25 both ways, so sizes on either side of the limit are tried.
  for (int columns = 1; columns <= 45; ++columns)
    for (int rows = 1; rows <= 26; ++rows) {
      const std::vector<std::string> layout = NoticeRows({rows, columns}, {true, true});
      ASSERT_EQ(layout.size(), static_cast<std::size_t>(rows));
      bool shown = false;
      for (const std::string& row : layout) {
        EXPECT_LE(row.size(), static_cast<std::size_t>(columns)) << columns << "x" << rows;
        // The empty check comes first because back() is undefined on an empty string.
        EXPECT_TRUE(row.empty() || row.back() != ' ') << columns << "x" << rows;
        shown = shown || !row.empty();
      }
      EXPECT_TRUE(shown) << columns << "x" << rows;
    }
}

}  // namespace
