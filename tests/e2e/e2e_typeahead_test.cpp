// Type-ahead: the game reads only the bytes of the key it takes, so keys typed before it
// starts reach it, and keys typed after the final "n" are left for whatever runs next.
#include <gtest/gtest.h>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
namespace {

TEST(E2eTypeAhead, KeysAfterTheFinalNStayInTheTerminal) {
  const auto session = Start({});
  ASSERT_TRUE(session);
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

}  // namespace
}  // namespace e2e
