// Pace, steering and score: one key a frame, frame lengths in clock ticks, the speed-ups and
// the score's limit.
#include <set>

#include "game/flow.hpp"
#include "game/pace.hpp"
#include "tests/game_fixture.hpp"

namespace {

struct PaceTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    StartRound(game);
  }
};

TEST_F(PaceTest, OnlyFourAndSixSteerAndNeverPastColumns1And39) {
  struct Case {
    std::string key;
    std::int16_t from;
    std::int16_t to;
  };
  const Case cases[] = {
      {"4", 13, 12},
      {"6", 13, 14},
      {"4", 1, 1},
      {"6", 39, 39},
      {"6", 38, 39},
      {"4", 2, 1},
      {"", 13, 13},
      {"a", 13, 13},
      {fake::ScanKey(75), 13, 13},
      {fake::ScanKey(77), 13, 13},
      {"\x03", 13, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    game.shipColumn = c.from;
    if (!c.key.empty()) fake::TypeKeys({c.key});
    SteerShip(game);
    EXPECT_EQ(game.prevColumn, c.from);
    EXPECT_EQ(game.shipColumn, c.to);
    EXPECT_EQ(game.lastKey.codes, c.key);
  }
}

TEST_F(PaceTest, KeysTypedWithinOneFrameAreTakenOneAFrame) {
  fake::TypeKeys({"4", "6"});
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(game.shipColumn, 12);
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(game.shipColumn, 13);
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(game.lastKey.length(), 0u);
}

TEST_F(PaceTest, EveryFifteenthFrameRaisesThePaceByOne) {
  for (int frame = 1; frame <= 150; ++frame) {
    EXPECT_NE(game.frameCount, 15);
    CountFrame(game);
    if (frame == 14) {
      EXPECT_EQ(game.pace, 6);
    } else if (frame == 15) {
      EXPECT_EQ(game.frameCount, 0);
      EXPECT_EQ(game.pace, 7);
    }
  }
  EXPECT_EQ(game.pace, 16);
  EXPECT_EQ(game.score, 150);
}

// The ticks a frame's wait takes when it starts at a tick, for a pace.
int FrameTicks(GameState& game, std::int16_t pace, std::int32_t tick) {
  fake::Reset(tick);
  game.pace = pace;
  WaitFrame(game);
  return fake::Now() - tick;
}

TEST_F(PaceTest, FrameLengthsFollowTheClocksTicks) {
  struct Case {
    std::int16_t pace;
    std::set<int> ticks;  // the lengths seen over the day; two where rounding decides
  };
  const Case cases[] = {
      {6, {3, 4}}, {7, {3}},     {8, {3}},     {9, {2, 3}},  {10, {2}}, {13, {2}},
      {16, {2}},   {17, {1, 2}}, {18, {1, 2}}, {19, {1, 2}}, {20, {1}}, {25, {1}},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (std::int32_t tick = 0; tick < fake::ticksPerDay - 20; tick += 37)
      seen.insert(FrameTicks(game, c.pace, tick));
    EXPECT_EQ(seen, c.ticks) << "pace " << c.pace;
  }
  // Early in the day the deadline is fine-grained and the longer length holds.
  EXPECT_EQ(FrameTicks(game, 6, 100), 4);
  EXPECT_EQ(FrameTicks(game, 7, 100), 3);
  EXPECT_EQ(FrameTicks(game, 20, 100), 1);
}

TEST_F(PaceTest, AWaitThatSpansMidnightEnds) {
  for (const std::int16_t pace : {std::int16_t{6}, std::int16_t{20}}) {
    fake::Reset(fake::ticksPerDay - 1);  // the last tick before midnight
    game.pace = pace;
    WaitFrame(game);
    EXPECT_EQ(fake::Now(), 0) << pace;
  }
}

TEST_F(PaceTest, TheScoreLineShowsTheScoreFromColumn1) {
  EXPECT_EQ(Row(25), Padded("Score: 0 "));
  for (int frame = 1; frame <= 12; ++frame) ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(Row(25), Padded("Score: 12 "));
  game.score = 32767;
  ShowScore(game);
  EXPECT_EQ(Row(25), Padded("Score: 32767 "));
}

TEST_F(PaceTest, TheFrameAfterScore32767IsError6AtTheScoreIncrement) {
  game.score = 32767;
  EXPECT_EQ(ErrorOf([&] { PlayFrame(game); }), Error(RunError::overflow, ErrorPlace::scoreAdd));
  // The report stands on row 22: the frame's last print was the second rock on row 20.
  ReportRunTimeError(Error(RunError::overflow, ErrorPlace::scoreAdd));
  EXPECT_EQ(fake::Report(), "Error 6 at pgm-ctr: 14");
  EXPECT_EQ(Row(22), Padded("Error 6 at pgm-ctr: 14"));
  for (int row = 1; row <= 25; ++row) {
    if (row == 22) continue;
    EXPECT_EQ(Row(row), Padded("")) << row;
  }
}

}  // namespace
