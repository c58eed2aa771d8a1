// The game flow: a whole first round, the crash and its pause, the replay prompt, and where
// a break request ends the program.
#include "game/flow.hpp"
#include "console/host.hpp"
#include "tests/game_fixture.hpp"

namespace {

const std::vector<std::string> firstRoundScreen = {
    "            #                           ",  // 1
    "            #                           ",  // 2
    "            #                           ",  // 3
    "            #                           ",  // 4
    "            #                           ",  // 5
    "            #                           ",  // 6
    "       *    #                        *  ",  // 7
    "     *      #       *                   ",  // 8
    "*           #                     *     ",  // 9
    "            @                        *  ",  // 10: the crash mark
    "            *                 *         ",  // 11: the rock that hit the ship
    "                          *       *     ",  // 12
    "           *            *               ",  // 13
    "                          *     *       ",  // 14
    "                  *                  *  ",  // 15
    "        *                            *  ",  // 16
    "                     *               *  ",  // 17
    "     *           *                      ",  // 18
    "                                        ",  // 19
    "                                        ",  // 20
    ".:MIRVALDOSKENTH:.                      ",  // 21
    "You scored  12                          ",  // 22
    "Play again? (y/n)                       ",  // 23
    "                                        ",  // 24
    "Score: 12                               ",  // 25
};

struct FlowTest : GameTest {
  int frames = 0;

  void PlayRound() {
    StartRound(game);
    for (frames = 1; PlayFrame(game); ++frames) {
    }
    CrashSequence(game);
  }

  // A new round whose first frame finds a rock in the ship's cell.
  void CrashNow() {
    StartRound(game);
    MoveCursor(12, game.shipColumn, ErrorPlace::rockMove);
    PrintText("*");
    EndLine();
    ASSERT_FALSE(PlayFrame(game));
  }

  // A round whose next frame crashes with the ship in a column.
  void CrashAt(std::int16_t column) {
    StartRound(game);
    game.shipColumn = game.prevColumn = column;
    MoveCursor(11, column, ErrorPlace::shipMove);  // the last ship image, risen a row
    PrintText("v");
    EndLine();
    MoveCursor(12, column, ErrorPlace::rockMove);
    PrintText("*");
    EndLine();
    ASSERT_FALSE(PlayFrame(game));
    CrashSequence(game);
  }
};

TEST_F(FlowTest, TheFirstRoundWithNoKeyEndsAtFrame13WithScore12) {
  PlayRound();
  EXPECT_EQ(frames, 13);
  EXPECT_EQ(game.score, 12);
  EXPECT_EQ(Screen(), firstRoundScreen);
  EXPECT_EQ(Cursor().row, 24);
  EXPECT_EQ(Cursor().column, 1);
}

TEST_F(FlowTest, RunGamePlaysTheFirstRoundToThePrompt) {
  fake::Reset();
  EXPECT_THROW(RunGame(), host::OutsideEnd);  // waiting at the prompt for a key that never comes
  EXPECT_EQ(Screen(), firstRoundScreen);
  EXPECT_TRUE(fake::DisplayOpen());
}

TEST_F(FlowTest, ACrashTooFarRightForTheCrashLinePrintsItOnRow12) {
  CrashAt(39);
  EXPECT_EQ(Row(11), Padded("@" + std::string(37, ' ') + "*"));  // risen with the prompt's scroll
  EXPECT_EQ(Row(10), Padded(""));                                // the last ship image blanked
}

TEST_F(FlowTest, ACrashAtColumn33LeavesTheMarkAtColumn33) {
  CrashAt(33);
  EXPECT_EQ(Row(10), Padded(std::string(32, ' ') + "@"));
  EXPECT_EQ(Row(11), Padded(std::string(32, ' ') + "*"));
}

TEST_F(FlowTest, TheCrashLineShowsDuringThePauseOf14Ticks) {
  ASSERT_NO_FATAL_FAILURE(CrashNow());
  const std::int32_t start = fake::Now();
  fake::RequestBreak(start + 13);  // the break is acted on at the first print after the pause
  EXPECT_THROW(CrashSequence(game), ProgramEnd);
  EXPECT_EQ(fake::Now() - start, 14);
}

TEST_F(FlowTest, TheCrashPauseLasts14TicksAtAnyTimeOfDay) {
  for (std::int32_t tick = 0; tick < fake::ticksPerDay - 20; tick += 997) {
    fake::Reset(tick);
    CrashAt(13);
    ASSERT_EQ(fake::Now() - tick, 14) << tick;
  }
}

TEST_F(FlowTest, ACrashPauseThatSpansMidnightEnds) {
  fake::Reset(fake::ticksPerDay - 3);
  CrashAt(13);
  EXPECT_LT(fake::Now(), 14);
}

TEST_F(FlowTest, ThePromptPassesOverOtherKeysWithoutOutput) {
  PlayRound();
  const auto before = Screen();
  fake::TypeKeys(
      {"\r", " ", fake::ScanKey(72), fake::ScanKey(75), "4", "6", "x", "\x03", "Y", "n"});
  EXPECT_TRUE(AskPlayAgain(game));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(fake::WaitingKeys(), std::vector<std::string>{"n"});
}

TEST_F(FlowTest, AnswersEndOrReplay) {
  struct Case {
    std::string key;
    bool again;
  };
  for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"n", false}, Case{"N", false}}) {
    fake::TypeKeys({c.key});
    EXPECT_EQ(AskPlayAgain(game), c.again) << c.key;
  }
}

TEST_F(FlowTest, ThePromptWaitsForTheAnswer) {
  PlayRound();
  const std::int32_t asked = fake::Now();
  fake::TypeKeys({"n"}, asked + 40);
  EXPECT_FALSE(AskPlayAgain(game));
  EXPECT_EQ(fake::Now(), asked + 40);
}

TEST_F(FlowTest, YTypedDuringTheCrashPauseStartsTheNextRoundAtOnce) {
  ASSERT_NO_FATAL_FAILURE(CrashNow());
  fake::TypeKeys({"y"}, fake::Now() + 5);
  CrashSequence(game);
  const std::int32_t prompted = fake::Now();
  EXPECT_TRUE(AskPlayAgain(game));
  EXPECT_EQ(fake::Now(), prompted);
}

TEST_F(FlowTest, ANewRoundStartsBlankAndContinuesTheRandomSequence) {
  PlayRound();
  fake::TypeKeys({"y"});
  ASSERT_TRUE(AskPlayAgain(game));
  StartRound(game);
  EXPECT_EQ(game.shipColumn, 13);
  EXPECT_EQ(game.pace, 6);
  EXPECT_EQ(game.score, 0);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(Row(row), Padded("")) << row;
  EXPECT_EQ(Row(25), Padded("Score: 0 "));

  // The 25th and 26th rock columns of the sequence: the first round drew 24.
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(Row(19), RocksAt({39, 8}));
}

// The score line's line end is the picture's one move a frame; no other print scrolls it.
TEST_F(FlowTest, EveryFrameScrollsThePictureExactlyOnce) {
  StartRound(game);
  for (int frame = 1; frame <= 8; ++frame) {
    const int before = fake::Scrolls();
    ASSERT_TRUE(PlayFrame(game));
    EXPECT_EQ(fake::Scrolls(), before + 1) << "frame " << frame;
  }
}

TEST_F(FlowTest, ABreakDuringAFrameEndsItAtTheScoreLine) {
  StartRound(game);
  ASSERT_TRUE(PlayFrame(game));
  fake::TypeKeys({"4"});
  fake::RequestBreak(fake::Now() + 2);  // during the next frame's wait
  const std::int16_t score = game.score;
  EXPECT_THROW(PlayFrame(game), ProgramEnd);
  EXPECT_EQ(game.score, score + 1);  // counted, but never shown
}

TEST_F(FlowTest, ABreakAtThePromptWaitsForAKeyAndDiscardsIt) {
  PlayRound();
  const std::int32_t asked = fake::Now();
  fake::RequestBreak(asked + 3);
  fake::TypeKeys({"y", "n"}, asked + 30);
  EXPECT_THROW(AskPlayAgain(game), ProgramEnd);
  EXPECT_EQ(fake::Now(), asked + 30);
  EXPECT_TRUE(fake::WaitingKeys().empty());
}

}  // namespace
