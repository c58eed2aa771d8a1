// The game's queue of keys typed ahead: 15 keys at most, the oldest kept, emptied by the
// break request, and the replay prompt that leaves the keys behind its answer unread.
#include "console/keyboard.hpp"
#include "game/flow.hpp"
#include "game/pace.hpp"
#include "tests/game_fixture.hpp"

namespace {

// Keys that tell their place in the order they were typed.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> keys(count);
  for (int key = 0; key < count; ++key) keys[key] = std::string(1, static_cast<char>('A' + key));
  return keys;
}

struct KeyQueueTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    StartRound(game);
  }
};

TEST_F(KeyQueueTest, FortyKeysTypedWithinOneFrameSteerTheNextFifteenFramesAndNoMore) {
  fake::TypeKeys(std::vector<std::string>(40, "6"));
  for (int frame = 1; frame <= 15; ++frame) {
    SteerShip(game);
    EXPECT_EQ(game.shipColumn, 13 + frame) << frame;
    EXPECT_TRUE(fake::WaitingKeys().empty()) << "the keys that found the queue full are dropped";
    WaitFrame(game);
  }
  for (int frame = 16; frame <= 20; ++frame) {
    SteerShip(game);
    EXPECT_EQ(game.lastKey.length(), 0u) << frame;
  }
  EXPECT_EQ(game.shipColumn, 28);
}

TEST_F(KeyQueueTest, TheKeysKeptAreTheFirstFifteenInTheirOrder) {
  const std::vector<std::string> typed = Numbered(40);
  fake::TypeKeys(typed);
  std::vector<std::string> taken;
  for (Text key = PollKey(); key.length() != 0; key = PollKey()) taken.push_back(key.codes);
  EXPECT_EQ(taken, std::vector<std::string>(typed.begin(), typed.begin() + 15));
}

// A key taken makes room for one more: the queue fills up again before the oldest is taken.
TEST_F(KeyQueueTest, KeysTypedLaterJoinTheQueueWhileThereIsRoom) {
  const std::vector<std::string> typed = Numbered(20);
  fake::TypeKeys({typed.begin(), typed.begin() + 17});
  EXPECT_EQ(PollKey().codes, "A");  // B to O wait in the queue, P and Q were dropped
  fake::TypeKeys({typed.begin() + 17, typed.end()});
  std::vector<std::string> taken;
  for (Text key = PollKey(); key.length() != 0; key = PollKey()) taken.push_back(key.codes);
  std::vector<std::string> expected(typed.begin() + 1, typed.begin() + 15);
  expected.push_back("R");
  EXPECT_EQ(taken, expected);
}

TEST_F(KeyQueueTest, ABreakRequestEmptiesTheQueueAndTheTerminal) {
  struct Case {
    const char* where;
    void (*step)();
  };
  const Case cases[] = {
      {"a key poll", [] { PollKey(); }},
      {"a print", [] { PrintText("x"); }},
      {"the replay prompt's poll", [] { PollKeyLeavingTypeAhead(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    fake::TypeKeys(Numbered(20));
    PollKey();
    fake::TypeKeys({"y", "n"});
    fake::RequestBreak();
    EXPECT_THROW(c.step(), ProgramEnd);
    EXPECT_TRUE(fake::WaitingKeys().empty());
    EXPECT_EQ(PollKey().length(), 0u);
  }
}

// What the round left in the queue is taken first; from then on the prompt reads one key at
// a time and leaves the rest in the terminal.
TEST_F(KeyQueueTest, ThePromptTakesTheQueueThenLeavesTheKeysAfterItsAnswerInTheTerminal) {
  struct Case {
    std::vector<std::string> queued;  // left in the game's queue by the round
    std::vector<std::string> typed;   // typed at the prompt
    bool again;
    std::vector<std::string> left;  // still in the terminal when the prompt is answered
  };
  const Case cases[] = {
      {{}, {"n", "l", "s", "\r"}, false, {"l", "s", "\r"}},
      {{"x", "4"}, {"y", "n", "l"}, true, {"n", "l"}},
      {{"x", "n", "y"}, {"l", "s"}, false, {"l", "s"}},  // the queued "y" is gone with the game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    fake::Reset();
    StartGame(game);
    std::vector<std::string> round = {"6"};
    round.insert(round.end(), c.queued.begin(), c.queued.end());
    fake::TypeKeys(round);
    SteerShip(game);
    fake::TypeKeys(c.typed);
    EXPECT_EQ(AskPlayAgain(game), c.again);
    EXPECT_EQ(fake::WaitingKeys(), c.left);
  }
}

}  // namespace
