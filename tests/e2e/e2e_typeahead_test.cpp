// Type-ahead: keys typed before the game starts reach it; during play the game keeps at most
// 15 keys and drops the rest; keys typed after the final "n" are left for whatever runs next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "console/key_queue.hpp"
#include "game/rules.hpp"
#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

// The ship's column on its row, from 1; 0 while the row shows no ship.
int ShipColumn(const Screen& screen) {
  for (int column = 1; column <= gameColumns; ++column)
    if (CellAt(screen, rules::shipRow - 1, column - 1).text == "v") return column;
  return 0;
}

// The score the bottom row shows; 0 before the first score line.
int ShownScore(const Screen& screen) {
  const std::string row = GameRow(screen, scoreRow);
  return row.starts_with("Score:") ? std::atoi(row.c_str() + 6) : 0;
}

// The round's keys do not steer, so it is the round without keys; the prompt passes over
// those still in the game's queue before it reads the "n" from the terminal.
TEST(E2eTypeAhead, KeysAfterTheFinalNStayInTheTerminal) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, std::string(40, 'x')));
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  ASSERT_TRUE(Send(*session, "nls -l\r"));
  ASSERT_TRUE(WaitForExit(*session));
  EXPECT_TRUE(ExitedWith(*session, 0));
  EXPECT_TRUE(TerminalGivenBack(*session));
  EXPECT_EQ(TakeWaitingKeys(*session), "ls -l\r");
}

// A "4" typed before the start is the first frame's key: the ship moves left at once.
TEST(E2eTypeAhead, KeysTypedBeforeTheStartAreTaken) {
  SessionOptions options;
  options.typedBeforeStart = "4";
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt({"4"})));
  EXPECT_TRUE(EndsOnN(*session));
}

// Forty "6" arrive within one frame, as from a key held for a second and a half: the game
// keeps the first 15, and the ship has stopped well before 20 frames later.
TEST(E2eTypeAhead, ABurstOfFortyKeysMovesTheShipAtMostFifteenColumns) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, std::string(40, '6')));
  const int watched = ShownScore(session->screen) + 20;
  int farthest = 0;
  const auto until = SteadyClock::now() + defaultDeadline;
  while (ShownScore(session->screen) < watched &&
         !GameRow(session->screen, promptRow).starts_with(promptText)) {
    ASSERT_FALSE(session->exited) << DescribeStatus(session->status);
    ASSERT_LT(SteadyClock::now(), until) << Situation(*session);
    Pump(*session, Millis{10});
    farthest = std::max(farthest, ShipColumn(session->screen));
  }
  EXPECT_GT(farthest, rules::startColumn) << "the burst did not steer";
  EXPECT_LE(farthest, rules::startColumn + static_cast<int>(keyQueueCapacity));
  // Wherever the watch ended, the round goes on to its crash: the game is ended from its
  // prompt, where a break request would wait for a key.
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
}

}  // namespace
}  // namespace e2e
