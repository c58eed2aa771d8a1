// A terminal made too small in play holds the game: nothing is played unseen, the game sleeps
// without a timer, and once the terminal fits again the round goes on where it was and ends as
// one never held does. Keys typed meanwhile wait for the game; the break key ends it.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

constexpr std::string_view heldNotice = "Enlarge the terminal to play on.";
// Longer than what is left of the first round once it is under way.
constexpr Millis heldFor{3000};

// The terminal made too small, and the game found asleep; its wake-ups from then on.
long ShrinkAndSettle(Session& session) {
  Resize(session, gameColumns - 4, gameRows - 3);
  if (!WaitForText(session, heldNotice)) return -1;
  for (int look = 0; look < 100 && ProcessState(session.pid) != 'S'; ++look)
    Pump(session, Millis{10});
  return Scheduling(session.pid).wakeUps;
}

// Held, the game is not woken, whatever time passes; then the terminal fits again.
testing::AssertionResult HeldThenGrown(Session& session, long wakeUps) {
  for (const auto until = SteadyClock::now() + heldFor; SteadyClock::now() < until;)
    Pump(session, Millis{100});
  const long after = Scheduling(session.pid).wakeUps;
  const std::size_t grownAt = session.output.size();
  Resize(session, gameColumns, gameRows);
  if (!WaitForGameRow(session, scoreRow, "Score:"))
    return testing::AssertionFailure() << "no picture once the terminal fits\n"
                                       << Situation(session);
  if (after != wakeUps)
    return testing::AssertionFailure() << "the held game woke " << after - wakeUps << " times";
  if (session.output.size() == grownAt)
    return testing::AssertionFailure() << "nothing drawn once the terminal fits";
  return testing::AssertionSuccess();
}

enum class When { inPlay, atPromptAfterY };

struct Hold {
  const char* name;
  When when;
};

void PrintTo(const Hold& hold, std::ostream* out) { *out << hold.name; }

class E2eHold : public testing::TestWithParam<Hold> {};

TEST_P(E2eHold, HoldsTheGameWhileTheTerminalIsTooSmall) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  if (GetParam().when == When::atPromptAfterY) {
    ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  }
  const long wakeUps = ShrinkAndSettle(*session);
  ASSERT_GE(wakeUps, 0) << Situation(*session);
  if (GetParam().when == When::atPromptAfterY) {
    ASSERT_TRUE(Send(*session, "y"));
  }
  ASSERT_TRUE(HeldThenGrown(*session, wakeUps));
  // The round held in play is still under way; the one answered at the prompt is played from
  // its start, in sight.
  if (GetParam().when == When::inPlay) {
    EXPECT_NE(GameRow(session->screen, promptRow).rfind(promptText, 0), 0u)
        << "the round was played unseen:\n"
        << Situation(*session);
  } else {
    EXPECT_TRUE(WaitForPlay(*session)) << "the round was played unseen:\n" << Situation(*session);
  }
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(WaitForRows(
      *session, GetParam().when == When::inPlay ? FirstRoundAtPrompt() : SecondRoundAtPrompt()));
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_TRUE(TerminalGivenBack(*session));
}

INSTANTIATE_TEST_SUITE_P(Holds, E2eHold,
                         testing::Values(Hold{"InPlay", When::inPlay},
                                         Hold{"AtThePromptAfterY", When::atPromptAfterY}),
                         [](const testing::TestParamInfo<Hold>& info) {
                           return std::string(info.param.name);
                         });

// The break key is the one way out of a hold: the game goes on to its next check and ends
// there as at any break, in play at once, at the prompt with the next key, which it swallows.
class E2eHoldBreak : public testing::TestWithParam<Hold> {};

TEST_P(E2eHoldBreak, TheBreakKeyEndsTheHeldGame) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  if (GetParam().when == When::atPromptAfterY) {
    ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  }
  ASSERT_GE(ShrinkAndSettle(*session), 0) << Situation(*session);
  EXPECT_TRUE(WaitForText(*session, "Press Ctrl+\\ to leave.")) << Situation(*session);
  ASSERT_TRUE(Send(*session, breakKey));
  if (GetParam().when == When::atPromptAfterY) {
    ASSERT_TRUE(Send(*session, "y"));
  }
  ASSERT_TRUE(WaitForExit(*session)) << "still held after the break key\n" << Situation(*session);
  EXPECT_TRUE(ExitedWith(*session, 0));
  EXPECT_TRUE(TerminalGivenBack(*session));
}

INSTANTIATE_TEST_SUITE_P(Breaks, E2eHoldBreak,
                         testing::Values(Hold{"InPlay", When::inPlay},
                                         Hold{"AtThePromptWithY", When::atPromptAfterY}),
                         [](const testing::TestParamInfo<Hold>& info) {
                           return std::string(info.param.name);
                         });

// Held, the game still learns of a hang-up from its terminal alone.
TEST(E2eHoldEnd, AHangUpEndsTheHeldGame) {
  SessionOptions options;
  options.forwardHangup = false;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_GE(ShrinkAndSettle(*session), 0) << Situation(*session);
  CloseMaster(*session);
  ASSERT_TRUE(WaitForExit(*session)) << "still running after its terminal went away";
  EXPECT_TRUE(DiedOf(*session, SIGHUP));
}

}  // namespace
}  // namespace e2e
