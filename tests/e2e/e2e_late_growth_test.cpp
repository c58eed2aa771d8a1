// A terminal one row short that answers the game's size request late, as over a slow link:
// the growth is still the game's, and the terminal gets its own size back at the end, unless
// the player resized it first.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

TEST(E2eLateGrowth, GivesTheSizeBackForAnAnswerThatCameLate) {
  SessionOptions options;
  options.rows = gameRows - 1;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(AwaitNoticeAfterRequest(*session)) << Situation(*session);
  Resize(*session, gameColumns, gameRows);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_TRUE(TerminalGivenBack(*session));
  const std::size_t back = session->output.find(sizeBack);
  ASSERT_NE(back, std::string::npos) << "the terminal did not get its size back";
  EXPECT_EQ(session->output.find(sizeBack, back + 1), std::string::npos) << "given back twice";
}

// A resize of the player's own before the answer: the size is the player's from then on.
TEST(E2eLateGrowth, KeepsThePlayersSizeWhenTheyResizedFirst) {
  SessionOptions options;
  options.rows = gameRows - 1;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(AwaitNoticeAfterRequest(*session)) << Situation(*session);
  Resize(*session, gameColumns + 2, gameRows - 2);
  ASSERT_TRUE(WaitForText(*session, "42x23")) << Situation(*session);
  Resize(*session, gameColumns, gameRows);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_EQ(session->output.find(sizeBack), std::string::npos)
      << "the size given back after the player's resize";
}

}  // namespace
}  // namespace e2e
