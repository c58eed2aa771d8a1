// The console's cells: each code as its character, white on the game's background, and the
// notice's rows laid into a console of any size.
#include "platform/windows_console/console_cells.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

constexpr WORD white = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY;

TEST(ConsoleCells, ShowEachCodeAsItsCharacterOnTheBackground) {
  Cells cells{};
  cells[11][20] = 'v';
  cells[24][0] = '*';
  cells[3][5] = 15;   // the crash mark
  cells[4][6] = 176;  // the trail
  cells[5][7] = 255;  // lights no pixel
  const std::vector<CHAR_INFO> out = GameCells(cells, 1);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(layout::rows) * layout::columns);
  const auto at = [&out](int row, int column) {
    return out[static_cast<std::size_t>(row) * layout::columns + static_cast<std::size_t>(column)];
  };
  EXPECT_EQ(at(11, 20).Char.UnicodeChar, L'v');
  EXPECT_EQ(at(24, 0).Char.UnicodeChar, L'*');
  EXPECT_EQ(at(3, 5).Char.UnicodeChar, L'\u263c');
  EXPECT_EQ(at(4, 6).Char.UnicodeChar, L'\u2591');
  EXPECT_EQ(at(5, 7).Char.UnicodeChar, L' ');
  EXPECT_EQ(at(0, 0).Char.UnicodeChar, L' ');
  for (const CHAR_INFO& cell : out) ASSERT_EQ(cell.Attributes, white | BACKGROUND_BLUE);
}

TEST(ConsoleCells, LayTextRowsIntoTheWholeConsole) {
  const std::vector<CHAR_INFO> out = TextCells({"ab", "", "long row cut"}, 4, 2);
  ASSERT_EQ(out.size(), std::size_t{8});
  const wchar_t expected[] = L"ab      ";
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].Char.UnicodeChar, expected[i]) << i;
    EXPECT_EQ(out[i].Attributes, white) << i;
  }
}

}  // namespace
