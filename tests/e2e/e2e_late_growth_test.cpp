// A terminal one row short that answers the game's size request late, as over a slow link:
// the growth is still the game's, and the terminal gets its own size back at the end, unless
// the player resized it first. A resize signal that leaves the rows and columns as they were
// (a terminal settling its window, or a change of its pixel size) is no answer and no resize
// of the player's.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

constexpr std::string_view growRequest = "\x1b[8;25;40t";
constexpr std::string_view sizeBack = "\x1b[8;24;40t";

// The notice shows once the game has stopped waiting for the answer.
bool AwaitNoticeAfterRequest(Session& session) {
  return WaitForText(session, "Press q") && session.output.find(growRequest) != std::string::npos;
}

enum class Step { answer, sameSizeSignal, playersResize };

// Each step waits until the game has taken it, so that the order is the one given.
bool Take(Session& session, Step step) {
  switch (step) {
    case Step::answer:
      Resize(session, gameColumns, gameRows);
      return WaitForPlay(session);
    case Step::sameSizeSignal:
      SendSignal(session, SIGWINCH);
      return WaitForSignalHandled(session, SIGWINCH);
    case Step::playersResize:
      Resize(session, gameColumns + 2, gameRows - 2);
      return WaitForText(session, "42x23");
  }
  return false;
}

struct Order {
  const char* name;
  std::vector<Step> steps;
  bool givenBack;
};

class E2eLateGrowth : public testing::TestWithParam<Order> {};

TEST_P(E2eLateGrowth, GivesTheSizeBackOnlyForTheGamesOwnGrowth) {
  SessionOptions options;
  options.rows = gameRows - 1;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(AwaitNoticeAfterRequest(*session)) << Situation(*session);
  for (const Step step : GetParam().steps) ASSERT_TRUE(Take(*session, step)) << Situation(*session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_TRUE(TerminalGivenBack(*session));
  const std::size_t back = session->output.find(sizeBack);
  if (!GetParam().givenBack) {
    EXPECT_EQ(back, std::string::npos) << "the size given back after the player's resize";
    return;
  }
  ASSERT_NE(back, std::string::npos) << "the terminal did not get its size back";
  EXPECT_EQ(session->output.find(sizeBack, back + 1), std::string::npos) << "given back twice";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, E2eLateGrowth,
    testing::Values(Order{"AnswerAlone", {Step::answer}, true},
                    Order{"SameSizeSignalThenAnswer", {Step::sameSizeSignal, Step::answer}, true},
                    Order{"AnswerThenSameSizeSignal", {Step::answer, Step::sameSizeSignal}, true},
                    Order{"PlayersResizeThenAnswer", {Step::playersResize, Step::answer}, false},
                    Order{"SameSizeSignalThenPlayersResize",
                          {Step::sameSizeSignal, Step::playersResize, Step::answer},
                          false}),
    [](const testing::TestParamInfo<Order>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
