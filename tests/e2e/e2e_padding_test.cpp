// vt100's entry asks for padding after clear, sgr0, cup and more. With its flow control the
// delays are dropped; the "$<...>" markup never reaches the terminal, neither in play, nor
// at the end on "n", nor in the restore that the crash path writes.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

SessionOptions Vt100() {
  SessionOptions options;
  options.term = "vt100";
  return options;
}

TEST(E2ePadding, NoMarkupInARoundAndItsEnd) {
  const auto session = Start(Vt100());
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_EQ(session->output.find("$<"), std::string::npos);
}

TEST(E2ePadding, NoMarkupInTheCrashRestore) {
  const auto session = Start(Vt100());
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  const std::size_t playedTo = session->output.size();
  SendSignal(*session, SIGSEGV);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(DiedOf(*session, SIGSEGV));
  EXPECT_TRUE(TerminalGivenBack(*session));
  EXPECT_EQ(session->output.find("$<"), std::string::npos);
  EXPECT_GT(session->output.size(), playedTo) << "the crash path wrote no restore";
}

}  // namespace
}  // namespace e2e
