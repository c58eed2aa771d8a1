// The guards of the game: 16-bit overflow, the break request, the start state, the error
// places' numbers and the report line.
#include <set>

#include "game/flow.hpp"

#include "tests/game_fixture.hpp"

namespace {

// Pins the game's failure and start paths to exact values. ErrorOf catches the RunTimeError a step
// throws and returns it, so number and place are compared as one value, and a step that throws
// nothing gives 0 and 0 and fails the match. The scripted platform behind the start, break and
// report tests is shared state, so each begins from fake::Reset, called directly or through
// GameTest's SetUp.
TEST(GuardedArithmeticTest, ResultsOutsideSixteenBitsAreError6AtTheirPlace) {
  EXPECT_EQ(GuardedAdd(32766, 1, ErrorPlace::scoreAdd), 32767);
  EXPECT_EQ(GuardedSubtract(-32767, 1, ErrorPlace::steerLeft), -32768);
  EXPECT_EQ(ErrorOf([] { GuardedAdd(32767, 1, ErrorPlace::scoreAdd); }),
            Error(RunError::overflow, ErrorPlace::scoreAdd));
  EXPECT_EQ(ErrorOf([] { GuardedSubtract(-32768, 1, ErrorPlace::steerLeft); }),
            Error(RunError::overflow, ErrorPlace::steerLeft));
  EXPECT_EQ(ErrorOf([] { GuardedAdd(-32768, -1, ErrorPlace::steerRight); }),
            Error(RunError::overflow, ErrorPlace::steerRight));
}

TEST(ErrorPlaceTest, EveryPlaceHasItsOwnNumber) {
  std::set<std::uint16_t> numbers;
  for (const ErrorPlace place : allPlaces) {
    const auto number = static_cast<std::uint16_t>(place);
    // Zero is what ErrorOf returns for no error, so a place numbered 0 would blur the two.
    EXPECT_NE(number, 0);
    // The second member is false when the set already holds the number, which exposes a duplicate.
    EXPECT_TRUE(numbers.insert(number).second) << "shared number " << number;
  }
}

TEST(ReportTest, TheReportLineNamesTheNumberAndThePlace) {
  EXPECT_EQ(ReportLine({6, 14}), "Error 6 at pgm-ctr: 14");
  EXPECT_EQ(ReportLine({5, 1}), "Error 5 at pgm-ctr: 1");
}

TEST(StartTest, StartProgramZeroesTheGameAndWaitsForTheNextTick) {
  fake::Reset(500);
  GameState game;
  // Stale values go in first, so the zeros below can only come from StartProgram.
  game.score = 99;
  game.lastKey = "x";
  game.deadline = 3;
  StartProgram(game);
  EXPECT_EQ(game.shipColumn, 0);
  EXPECT_EQ(game.prevColumn, 0);
  EXPECT_EQ(game.pace, 0);
  EXPECT_EQ(game.frameCount, 0);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.deadline, 0);
  EXPECT_EQ(game.lastKey.length(), 0u);
  // From tick 500 the start returns at 501, one tick later.
  EXPECT_EQ(fake::Now(), 501);
}

TEST(StartTest, ABreakRequestMadeBeforeTheStartEndsTheProgram) {
  fake::Reset();
  fake::RequestBreak();
  GameState game;
  EXPECT_THROW(StartProgram(game), ProgramEnd);
}

TEST(BreakTest, CheckBreakClearsTheRequestAndDiscardsTheKeys) {
  fake::Reset();
  fake::TypeKeys({"y", "n"});
  EXPECT_NO_THROW(CheckBreak());
  // With no request pending the typed keys must survive the check.
  EXPECT_EQ(fake::WaitingKeys().size(), 2u);
  fake::RequestBreak();
  EXPECT_THROW(CheckBreak(), ProgramEnd);
  EXPECT_TRUE(fake::WaitingKeys().empty());
  // The throwing call used up the request, so the same check passes again.
  EXPECT_NO_THROW(CheckBreak());
}

TEST_F(GameTest, ARunTimeErrorIsReportedOnTheNextRowOfTheRestoredDisplay) {
  MoveCursor(21, 1, ErrorPlace::rockMove);
  ReportRunTimeError({6, 14});
  EXPECT_FALSE(fake::DisplayOpen());
  EXPECT_EQ(fake::Report(), "Error 6 at pgm-ctr: 14");
  EXPECT_EQ(Row(22), Padded("Error 6 at pgm-ctr: 14"));
  // The report starts on the row after the cursor's, so row 21 stays blank.
  EXPECT_EQ(Row(21), Padded(""));
}

TEST(StartTest, ADisplayThatCannotShowTheGameIsReportedOnRow2) {
  fake::Reset();
  fake::RefuseDisplay();
  const RunTimeError error = ErrorOf([] { RunGame(); });
  EXPECT_EQ(error, Error(RunError::badValue, ErrorPlace::screenMode));
  ReportRunTimeError(error);
  EXPECT_EQ(fake::Report(), "Error 5 at pgm-ctr: 1");
  EXPECT_EQ(Row(2), Padded("Error 5 at pgm-ctr: 1"));
}

}  // namespace
