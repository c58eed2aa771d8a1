// The first round with no key, played to the replay prompt by the real executable, against
// the game's own code run in-process; the answers at the prompt; the break request and the
// control keys that are no requests at all.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

// Waits that sleep between clock readings take next to no CPU; a spinning wait takes all
// of a core for the round's 2.7 s.
constexpr double spinningCpuSeconds = 0.5;

class E2eRound : public testing::Test {
 protected:
  void SetUp() override {
    session = Start({});
    ASSERT_TRUE(session);
  }
  void ReachPrompt() {
    ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
    ASSERT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  }
  void ExpectCleanEnd() {
    ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
    EXPECT_TRUE(ExitedWith(*session, 0));
    EXPECT_TRUE(TerminalGivenBack(*session));
  }
  std::unique_ptr<Session> session;
};

class E2eAnswer : public E2eRound, public testing::WithParamInterface<const char*> {};

TEST_P(E2eAnswer, FirstRoundMatchesTheGameAndTheAnswerEndsIt) {
  ASSERT_NO_FATAL_FAILURE(ReachPrompt());
  ASSERT_TRUE(Send(*session, GetParam()));
  ExpectCleanEnd();
  EXPECT_LT(CpuSeconds(session->usage), spinningCpuSeconds) << "the waits spin";
}

INSTANTIATE_TEST_SUITE_P(Answers, E2eAnswer, testing::Values("n", "N"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "n" ? std::string("Lower")
                                                                 : std::string("Upper");
                         });

TEST_F(E2eRound, YesStartsANewRound) {
  ASSERT_NO_FATAL_FAILURE(ReachPrompt());
  ASSERT_TRUE(Send(*session, "y"));
  // The new round's second frame: a fresh score, the prompt gone, the ship back in column 13.
  ASSERT_TRUE(WaitForGameRow(*session, scoreRow, "Score: 2 ")) << Situation(*session);
  EXPECT_EQ(GameRow(session->screen, promptRow).find("Play again"), std::string::npos)
      << Situation(*session);
  ASSERT_TRUE(Send(*session, breakKey));
  ExpectCleanEnd();
}

struct ControlKey {
  const char* name;
  char byte;
};

void PrintTo(const ControlKey& key, std::ostream* out) { *out << key.name; }

class E2eControlKey : public E2eRound, public testing::WithParamInterface<ControlKey> {};

// With the interrupt key and flow control off, and no end-of-file in raw mode, these are
// ordinary keys: they neither end the game, nor freeze its output, nor steer.
TEST_P(E2eControlKey, IsAnOrdinaryKey) {
  const std::string key(1, GetParam().byte);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, key + key + key));
  ASSERT_NO_FATAL_FAILURE(ReachPrompt());
  ASSERT_TRUE(Send(*session, key));
  ASSERT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  EXPECT_FALSE(session->exited) << DescribeStatus(session->status);
  ASSERT_TRUE(Send(*session, "n"));
  ExpectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Keys, E2eControlKey,
                         testing::Values(ControlKey{"CtrlC", ctrlC[0]}, ControlKey{"CtrlS", '\x13'},
                                         ControlKey{"CtrlD", '\x04'}),
                         [](const testing::TestParamInfo<ControlKey>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(E2eRound, BreakDuringPlayEndsAtOnce) {
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, breakKey));
  ExpectCleanEnd();
  EXPECT_EQ(session->output.find(promptText), std::string::npos)
      << "the round went on to the prompt";
}

// At the prompt nothing is printed, so the break request waits for the next key, which it
// swallows: even "y" ends the program then.
TEST_F(E2eRound, BreakAtThePromptEndsAtTheNextKey) {
  ASSERT_NO_FATAL_FAILURE(ReachPrompt());
  ASSERT_TRUE(Send(*session, breakKey));
  ASSERT_TRUE(WaitForSignalHandled(*session, SIGQUIT));
  Pump(*session, Millis{0});
  EXPECT_FALSE(session->exited) << "ended without waiting for a key: "
                                << DescribeStatus(session->status);
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  ASSERT_TRUE(Send(*session, "y"));
  ExpectCleanEnd();
}

}  // namespace
}  // namespace e2e
