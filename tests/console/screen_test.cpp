// The text screen's rules: where a print lands, when the scroll area scrolls, what a cell
// reads back as, and which values are refused.
#include <cmath>
#include <limits>

#include "tests/game_fixture.hpp"

namespace {

using ScreenTest = GameTest;

// MoveCursor comes first and drops a scroll still owed, so text printed through this helper starts
// exactly at the given cell. Tests that need the owed scroll to survive call PrintText directly
// instead.
void Print(int row, int column, const std::string& text) {
  MoveCursor(row, column, ErrorPlace::trailMove);
  PrintText(Text(text));
}

// Rows 1 to 24 scroll and row 25 stays put. A line end on row 24 or 25 moves row 24 to row 23,
// loses row 1 and leaves the cursor on row 24; from row 23 it only steps down to row 24.
TEST_F(ScreenTest, LineEndOnTheLastTwoRowsScrollsRowsOneToTwentyFour) {
  struct Case {
    int row;
    bool scrolls;
  };
  for (const Case& c : {Case{25, true}, Case{24, true}, Case{23, false}, Case{11, false}}) {
    SCOPED_TRACE(c.row);
    ClearScreen();
    Print(1, 1, "top");
    Print(24, 1, "bottom");
    Print(25, 1, "Score:");
    // Both "bottom" and "Score:" fill columns 1 to 6, so an x in column 10 leaves three blanks
    // between, as in "bottom   x".
    Print(c.row, 10, "x");
    EndLine();
    const CursorPosition cursor = Cursor();
    if (c.scrolls) {
      EXPECT_EQ(Row(23), Padded(c.row == 24 ? "bottom   x" : "bottom"));
      EXPECT_EQ(Row(24), Padded(""));
      EXPECT_EQ(Row(1), Padded(""));
      EXPECT_EQ(Row(25), Padded(c.row == 25 ? "Score:   x" : "Score:"));
      EXPECT_EQ(cursor.row, 24);
    } else {
      EXPECT_EQ(Row(1), Padded("top"));
      EXPECT_EQ(cursor.row, c.row + 1);
    }
    EXPECT_EQ(cursor.column, 1);
  }
}

// A text stays on its row when column + length - 1 is at most 40. The crash text has 8 characters:
// from column 33 it ends on 40 and stays, from 34 it would end on 41 and moves down whole, without
// being split.
TEST_F(ScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    int column;
    std::string text;
    std::string row11;
    std::string row12;
  };
  const std::string crash = "@ CRASH!";
  const Case cases[] = {
      {34, crash, "", crash},
      {33, crash, std::string(32, ' ') + crash, ""},
      {35, "       ", "", ""},
      {34, "       ", "", ""},
      {1, std::string(40, 'x'), std::string(40, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    ClearScreen();
    Print(11, c.column, c.text);
    EXPECT_EQ(Row(11), Padded(c.row11));
    EXPECT_EQ(Row(12), Padded(c.row12));
    EndLine();
    // Each case ends on row 13. A text that ends in column 40 of row 11 has already taken the
    // cursor to row 12, and one moved to row 12 ends there, so a single line end reaches row 13
    // either way.
    EXPECT_EQ(Cursor().row, 13);
    EXPECT_EQ(Cursor().column, 1);
  }
}

// Blanks leave no trace on an empty row, so letters are put underneath to show where they land.
// From column 35 the seven blanks would end on 41, so they wipe a to g on row 12; from column 34
// they end on 40 and wipe H to N on row 11.
TEST_F(ScreenTest, SpacesAtColumn35LandOnTheNextRow) {
  Print(12, 1, "abcdefgh");
  Print(11, 35, "       ");
  EXPECT_EQ(Row(12), Padded("       h"));
  Print(11, 1, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
  Print(11, 34, "       ");
  EXPECT_EQ(Row(11), Padded("abcdefghijklmnopqrstuvwxyzABCDEFG"));
}

// Ten characters from column 31 end in column 40 of row 24. The scroll this calls for is not done
// at once but only noted, so the text can still be seen on row 24 until something pays or drops
// it.
TEST_F(ScreenTest, LastColumnOfRow24OwesAScroll) {
  Print(24, 31, "0123456789");
  EXPECT_TRUE(Cursor().scrollOwed);
  EXPECT_EQ(Row(24), Padded(std::string(30, ' ') + "0123456789"));
  EndLine();  // the owed scroll, then the line end's own
  EXPECT_EQ(Row(22), Padded(std::string(30, ' ') + "0123456789"));
  EXPECT_EQ(Row(23), Padded(""));
  EXPECT_EQ(Row(24), Padded(""));
  EXPECT_EQ(Cursor().row, 24);
  EXPECT_EQ(Cursor().column, 1);

  Print(24, 31, "0123456789");
  MoveCursor(1, 1, ErrorPlace::trailMove);  // drops the owed scroll
  // With the debt dropped, this line end only steps from row 1 to row 2, and row 24 keeps its
  // text.
  EndLine();
  EXPECT_EQ(Row(24), Padded(std::string(30, ' ') + "0123456789"));
}

// Just one scroll happens: "a" moves up to row 23 and the digits start in column 1 of row 24.
// Applying the fit rule from column 40 as well would cost a second line change.
TEST_F(ScreenTest, OwedScrollIsPaidBeforeTheNextCharacterEvenWhenItWouldNotFit) {
  Print(24, 40, "a");
  PrintText("0123456789");  // no fit rule while a scroll is owed
  EXPECT_EQ(Row(23), Padded(std::string(39, ' ') + "a"));
  EXPECT_EQ(Row(24), Padded("0123456789"));
}

// The 43 characters fill the 40 columns of row 25, and the last three take columns 1 to 3 of row
// 24, which leaves the cursor in column 4.
TEST_F(ScreenTest, LongTextFromRow25KeepsItsStartThereAndGoesOnAtRow24) {
  Print(25, 1, std::string(40, 'a') + "bbb");
  EXPECT_EQ(Row(25), std::string(40, 'a'));
  EXPECT_EQ(Row(24), Padded("bbb"));
  EXPECT_EQ(Cursor().row, 24);
  EXPECT_EQ(Cursor().column, 4);
}

// An empty text has no next character to pay the scroll for, so "z" has to stay on row 24 with the
// debt still standing.
TEST_F(ScreenTest, EmptyTextChangesNothingNotEvenAnOwedScroll) {
  Print(24, 40, "z");
  PrintText(Text());
  EXPECT_TRUE(Cursor().scrollOwed);
  EXPECT_EQ(Row(24), Padded(std::string(39, ' ') + "z"));
}

// Codes 13 and 10 neither return nor feed the line: four codes fill four cells and the cursor
// stops in column 5 of the same row.
TEST_F(ScreenTest, ControlCodesAreGlyphsThatAdvanceOneColumn) {
  Print(5, 1, "a\r\nb");
  EXPECT_EQ(Row(5), Padded("a\r\nb"));
  EXPECT_EQ(Cursor().row, 5);
  EXPECT_EQ(Cursor().column, 5);
}

TEST_F(ScreenTest, NumbersPrintWithASignAndATrailingSpace) {
  struct Case {
    double value;
    std::string text;
  };
  for (const Case& c : {Case{0, " 0 "}, Case{5, " 5 "}, Case{-5, "-5 "}, Case{12, " 12 "},
                        Case{32767, " 32767 "}, Case{-32768, "-32768 "}}) {
    ClearScreen();
    // No MoveCursor is needed, as ClearScreen has put the cursor at row 1, column 1.
    PrintNumber(c.value, ErrorPlace::scoreNumber);
    EXPECT_EQ(Row(1), Padded(c.text));
  }
  // The fit rule counts the trailing space: " 32767 " needs 7 columns.
  MoveCursor(3, 35, ErrorPlace::trailMove);
  // 35 + 7 - 1 = 41, one column too far. Without the trailing space the number would end on 40 and
  // stay on row 3.
  PrintNumber(32767, ErrorPlace::scoreNumber);
  EXPECT_EQ(Row(3), Padded(""));
  EXPECT_EQ(Row(4), Padded(" 32767 "));
}

TEST_F(ScreenTest, PrintNumberRefusesWhatIsNotAFiniteNumber) {
  for (const double value : {std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(ErrorOf([&] { PrintNumber(value, ErrorPlace::scoreNumber); }),
              Error(RunError::overflow, ErrorPlace::scoreNumber));
}

TEST_F(ScreenTest, PositionsOffTheScreenAreRefusedAndChangeNothing) {
  struct Case {
    int row;
    int column;
  };
  // A place other than the home position, so that a refused move that reset the cursor would show
  // up in the checks below.
  MoveCursor(7, 7, ErrorPlace::trailMove);
  // Values just outside each edge, and some that would look valid if cut to eight bits: 296 would
  // become column 40, and 257 below would become column 1.
  for (const Case& c :
       {Case{0, 1}, Case{26, 1}, Case{1, 0}, Case{1, 41}, Case{1, 296}, Case{-1, 5}}) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    EXPECT_EQ(ErrorOf([&] { MoveCursor(c.row, c.column, ErrorPlace::shipMove); }),
              Error(RunError::badValue, ErrorPlace::shipMove));
    EXPECT_EQ(ErrorOf([&] { ReadCell(c.row, c.column, ErrorPlace::collisionRead); }),
              Error(RunError::badValue, ErrorPlace::collisionRead));
  }
  EXPECT_EQ(ErrorOf([] { ReadCell(1, 257, ErrorPlace::collisionRead); }),
            Error(RunError::badValue, ErrorPlace::collisionRead));
  EXPECT_EQ(Cursor().row, 7);
  EXPECT_EQ(Cursor().column, 7);
  // An empty RunTimeError means that nothing was refused: row 25 and column 40 are still on the
  // screen.
  EXPECT_EQ(ErrorOf([] { MoveCursor(25, 1, ErrorPlace::shipMove); }), RunTimeError{});
  EXPECT_EQ(ErrorOf([] { MoveCursor(1, 40, ErrorPlace::shipMove); }), RunTimeError{});
}

// A space, code 255 and a cell never printed on all read as 0, so a reader cannot tell them apart.
// Other glyphs give their code, also above 127: \xb0 reads as 176, not as a negative number.
TEST_F(ScreenTest, CellsReadBackTheirCodeAndGlyphsWithoutPixelsReadAsZero) {
  Print(12, 1, "*v \xff\xb0");
  EXPECT_EQ(ReadCell(12, 1, ErrorPlace::collisionRead), 42);
  EXPECT_EQ(ReadCell(12, 2, ErrorPlace::collisionRead), 118);
  EXPECT_EQ(ReadCell(12, 3, ErrorPlace::collisionRead), 0);
  EXPECT_EQ(ReadCell(12, 4, ErrorPlace::collisionRead), 0);
  EXPECT_EQ(ReadCell(12, 5, ErrorPlace::collisionRead), 176);
  EXPECT_EQ(ReadCell(12, 6, ErrorPlace::collisionRead), 0);
}

// The star is read from the very cell that caused the debt. If reading paid the scroll, the star
// would be on row 23 by then.
TEST_F(ScreenTest, ReadCellLeavesAnOwedScrollOwed) {
  Print(24, 40, "*");
  EXPECT_EQ(ReadCell(24, 40, ErrorPlace::collisionRead), 42);
  EXPECT_TRUE(Cursor().scrollOwed);
}

TEST_F(ScreenTest, CharOfTakesCodesZeroTo255) {
  EXPECT_EQ(CharOf(255, ErrorPlace::trailGlyph).codes, std::string("\xff"));
  // A zero code still counts as a character, so this text has length 1 and is not empty.
  EXPECT_EQ(CharOf(0, ErrorPlace::trailGlyph).length(), 1u);
  for (const int code : {256, -1})
    EXPECT_EQ(ErrorOf([&] { CharOf(code, ErrorPlace::trailGlyph); }),
              Error(RunError::badValue, ErrorPlace::trailGlyph));
}

// Row 25 takes no part in scrolling, but clearing covers it too.
TEST_F(ScreenTest, ClearScreenBlanksRow25AndHomesTheCursor) {
  Print(25, 1, "Score: 3 ");
  ClearScreen();
  EXPECT_EQ(Row(25), Padded(""));
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_EQ(Cursor().column, 1);
}

// The four letters start in column 3, so an untouched cursor is still in column 7.
TEST_F(ScreenTest, SwitchingToTheGameModeAgainKeepsThePicture) {
  Print(3, 3, "kept");
  SetScreenMode(fourColourMode, ErrorPlace::screenMode);
  EXPECT_EQ(Row(3), Padded("  kept"));
  EXPECT_EQ(Cursor().column, 7);
}

// A plain TEST, because the display has to be refused before the first SetScreenMode. The failure
// must come back as an error and leave no display open.
TEST(ScreenStartTest, ADisplayThatCannotShowTheGameIsRefused) {
  fake::Reset();
  fake::RefuseDisplay();
  ResetScreen();
  EXPECT_EQ(ErrorOf([] { SetScreenMode(fourColourMode, ErrorPlace::screenMode); }),
            Error(RunError::badValue, ErrorPlace::screenMode));
  EXPECT_FALSE(fake::DisplayOpen());
}

// The break leaves PrintText as a ProgramEnd exception, not as a run error with a place.
TEST_F(ScreenTest, ABreakRequestEndsThePrintBeforeItDrawsAndDiscardsWaitingKeys) {
  fake::TypeKeys({"4", "6"});
  fake::RequestBreak();
  MoveCursor(5, 1, ErrorPlace::trailMove);
  EXPECT_THROW(PrintText("never"), ProgramEnd);
  EXPECT_TRUE(fake::WaitingKeys().empty());
}

// The request stays pending through the four calls before the last: an exception from one of them
// would fail the test, and PrintNumber must still find it.
TEST_F(ScreenTest, OnlyPrintsLookForTheBreakRequest) {
  fake::RequestBreak();
  MoveCursor(5, 1, ErrorPlace::trailMove);
  EndLine();
  ReadCell(1, 1, ErrorPlace::collisionRead);
  ClearScreen();
  EXPECT_THROW(PrintNumber(1, ErrorPlace::scoreNumber), ProgramEnd);
}

}  // namespace
