// The terminal changing under the game: suspended and resumed as a job, and resized in a
// storm. The game gives the terminal back while stopped, takes it again on resume, and
// always redraws from its own screen.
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

struct Suspend {
  const char* name;
  bool byKey;            // Ctrl-Z typed, or a stop signal sent from outside
  int signal = SIGTSTP;  // the stop signal, from the key or from outside
};

void PrintTo(const Suspend& suspend, std::ostream* out) { *out << suspend.name; }

class E2eSuspend : public testing::TestWithParam<Suspend> {};

TEST_P(E2eSuspend, GivesTheTerminalBackWhileStoppedAndTakesItAgain) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  if (GetParam().byKey) {
    ASSERT_TRUE(Send(*session, ctrlZ));
  } else {
    SendSignal(*session, GetParam().signal);
  }
  ASSERT_TRUE(WaitForStop(*session)) << "did not stop: " << DescribeStatus(session->status);
  EXPECT_EQ(session->stopSignal, GetParam().signal);
  EXPECT_TRUE(TerminalGivenBack(*session)) << "while stopped";

  const std::size_t resumedAt = session->output.size();
  SendSignal(*session, SIGCONT);
  ASSERT_TRUE(WaitForGameRow(*session, scoreRow, "Score:")) << "no redraw after resuming:\n"
                                                            << Situation(*session);
  EXPECT_TRUE(session->screen.modes->altScreen);
  EXPECT_FALSE(session->screen.modes->cursorVisible);
  const KeypadModes keypad = KeypadAfter(std::string_view(session->output).substr(resumedAt));
  EXPECT_TRUE(keypad.cursorKeys && keypad.keypad) << "keypad mode not switched on again";
  EXPECT_NE(ModeDifference(session->before, Modes(*session)), "") << "terminal modes not set again";

  // Left arrows in both of the forms terminals send: decoded, they neither steer the ship
  // nor show up as letters, so the round ends as the one without keys.
  ASSERT_TRUE(Send(*session, "\x1bOD\x1b[D"));
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  EXPECT_TRUE(EndsOnN(*session));
}

INSTANTIATE_TEST_SUITE_P(Ways, E2eSuspend,
                         testing::Values(Suspend{"CtrlZ", true}, Suspend{"StopSignal", false},
                                         Suspend{"TtinSignal", false, SIGTTIN},
                                         Suspend{"TtouSignal", false, SIGTTOU}),
                         [](const testing::TestParamInfo<Suspend>& info) {
                           return std::string(info.param.name);
                         });

struct Size {
  int columns;
  int rows;
};

void ResizeAndTakeOutput(Session& session, Size size) {
  Resize(session, size.columns, size.rows);
  Pump(session, Millis{0});
}

// Sizes changing faster than frames, through sizes too small for the game down to 10x5.
const std::vector<Size> storm{{39, 25}, {40, 24}, {30, 20},  {10, 5},  {80, 30},
                              {20, 10}, {10, 5},  {120, 40}, {41, 26}, {11, 6},
                              {40, 25}, {10, 5},  {60, 30},  {40, 25}};

TEST(E2eResize, SurvivesAStormAndRedrawsFromItsScreen) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  for (int pass = 0; pass < 3; ++pass) {
    for (const Size size : storm) ResizeAndTakeOutput(*session, size);
  }
  ASSERT_FALSE(session->exited) << DescribeStatus(session->status);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  const std::vector<std::string> prompt = FirstRoundAtPrompt();
  EXPECT_TRUE(WaitForRows(*session, prompt));

  // At the prompt nothing else would draw: what comes back after a shrink is a redraw.
  ResizeAndTakeOutput(*session, {10, 5});
  ResizeAndTakeOutput(*session, {40, 25});
  EXPECT_TRUE(WaitForRows(*session, prompt));
  ResizeAndTakeOutput(*session, {10, 5});
  ResizeAndTakeOutput(*session, {80, 30});
  // Output drawn for an earlier size may still be on its way; the last redraw is centred.
  EXPECT_TRUE(WaitForRows(*session, prompt, CentredArea(session->screen)));

  EXPECT_TRUE(EndsOnN(*session));
}

}  // namespace
}  // namespace e2e
