// The play area: rocks from the fixed sequence, the picture rising one row a frame, and the
// collision read back from the ship's cell.
#include "game/play_area.hpp"
#include "game/flow.hpp"
#include "tests/game_fixture.hpp"

namespace {

struct PlayAreaTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    StartRound(game);
  }
  void PutRock(int row, int column) {
    MoveCursor(row, column, ErrorPlace::rockMove);
    PrintText("*");
    EndLine();
  }
};

TEST_F(PlayAreaTest, TheFirstFramesRocksComeFromTheFixedSequence) {
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(Row(19), RocksAt({38, 8}));  // drawn on row 20, risen with the frame's scroll
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(Row(19), RocksAt({21, 6}));
  EXPECT_EQ(Row(18), RocksAt({38, 8}));
}

TEST_F(PlayAreaTest, TheFirstFrameDrawsTheTrailAboveTheShipThatHasNotMoved) {
  DrawTrail(game);
  DrawShip(game);
  EXPECT_EQ(Row(11), Padded("            #"));
  EXPECT_EQ(Row(12), Padded("            v"));
}

TEST_F(PlayAreaTest, OnlyARockInTheShipsCellIsACollision) {
  struct Case {
    int column;
    std::string what;
    bool hit;
  };
  for (const Case& c : {Case{13, "*", true}, Case{12, "*", false}, Case{14, "*", false},
                        Case{13, "v", false}, Case{13, "\xb0", false}, Case{13, " ", false}}) {
    SCOPED_TRACE(c.column);
    ClearScreen();
    MoveCursor(12, c.column, ErrorPlace::rockMove);
    PrintText(Text(c.what));
    EndLine();
    EXPECT_EQ(CheckCollision(game), c.hit);
  }
}

TEST_F(PlayAreaTest, ACollisionEndsTheFrameBeforeAnythingIsDrawnOrCounted) {
  PutRock(12, 13);
  const auto before = Screen();
  EXPECT_FALSE(PlayFrame(game));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.frameCount, 0);
}

TEST_F(PlayAreaTest, ARockRisesEightRowsBeforeTheShipRowReadsIt) {
  PutRock(20, 5);  // as if drawn by a frame
  game.shipColumn = game.prevColumn = 5;
  for (int frame = 1; frame <= 7; ++frame) ASSERT_TRUE(PlayFrame(game)) << frame;
  // The rock is on row 13 now; this frame's scroll brings it to the ship's row.
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_FALSE(PlayFrame(game));
}

TEST_F(PlayAreaTest, SteeringBesideARockOnTheShipRowIsSafe) {
  // The rock on the ship row rises to the trail row with this frame's scroll, while the ship
  // steers into its column: the next test reads the cell that came up from row 13.
  PutRock(12, 14);
  fake::TypeKeys({"6"});
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_EQ(game.shipColumn, 14);
  EXPECT_TRUE(PlayFrame(game));
}

TEST_F(PlayAreaTest, SteeringIntoTheColumnOfARockComingUpCrashes) {
  PutRock(13, 14);
  fake::TypeKeys({"6"});
  ASSERT_TRUE(PlayFrame(game));
  EXPECT_FALSE(PlayFrame(game));
}

TEST_F(PlayAreaTest, RowsBelowTheSpawnRowStayBlankAndTheSpawnRowIsBlankWhenAFrameBegins) {
  for (int frame = 1; frame <= 12; ++frame) {
    ASSERT_TRUE(PlayFrame(game));
    for (int row = 20; row <= 24; ++row) EXPECT_EQ(Row(row), Padded("")) << frame << " " << row;
  }
}

TEST_F(PlayAreaTest, TheTrailLandsOnTheLastShipImage) {
  fake::TypeKeys({"4", "4", "6"});
  for (int frame = 1; frame <= 4; ++frame) ASSERT_TRUE(PlayFrame(game));
  // Ship columns by frame: 13, 12, 11, 12; each image became trail one frame later.
  EXPECT_EQ(Row(10)[11 - 1], '#');  // frame 4's trail over frame 3's ship at 11
  EXPECT_EQ(Row(9)[12 - 1], '#');   // frame 3's trail over frame 2's ship at 12
  EXPECT_EQ(Row(8)[13 - 1], '#');   // frame 2's trail over frame 1's ship at 13
  EXPECT_EQ(Row(11)[12 - 1], 'v');  // frame 4's ship, risen by the frame's scroll
}

}  // namespace
