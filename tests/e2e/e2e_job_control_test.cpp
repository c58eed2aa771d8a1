// The game as a job of a shell: stopped, continued in the background, ended while stopped,
// started in the background or without a controlling terminal, and its own break and suspend
// keys whatever the user's stty settings.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_checks.hpp"

namespace e2e {
using namespace session;
namespace {

// A stopped game whose shell sends an ending signal and a continue, in either order. Woken in
// the background the game may not touch its terminal; it ends by the signal, or stops again
// until it is brought to the foreground.
struct Wake {
  const char* name;
  int signal;          // the ending signal; 0 for none, then the game is brought back
  bool continueFirst;  // the continue comes before the ending signal
};

void PrintTo(const Wake& wake, std::ostream* out) { *out << wake.name; }

class E2eStoppedJob : public testing::TestWithParam<Wake> {};

TEST_P(E2eStoppedJob, WokenInTheBackgroundLeavesTheTerminalAlone) {
  const Wake& wake = GetParam();
  SessionOptions options;
  options.shellJobControl = true;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, ctrlZ));
  ASSERT_TRUE(WaitForStop(*session)) << Situation(*session);
  ASSERT_TRUE(TerminalGivenBack(*session)) << "while stopped";
  const std::size_t stoppedAt = session->output.size();

  if (wake.continueFirst) {
    SendSignal(*session, SIGCONT);
    ASSERT_TRUE(WaitForStops(*session, 2)) << "did not stop again in the background\n"
                                           << Situation(*session);
    EXPECT_EQ(session->stopSignal, SIGTTOU) << "not stopped as a job that wants its terminal";
    EXPECT_EQ(session->output.substr(stoppedAt), "") << "wrote to the terminal from the background";
    EXPECT_EQ(ModeDifference(session->before, Modes(*session)), "")
        << "set the terminal's modes from the background";
  }
  if (wake.signal == 0) {
    BringToForeground(*session);
    ASSERT_TRUE(WaitForGameRow(*session, scoreRow, "Score:")) << Situation(*session);
    EXPECT_TRUE(session->screen.modes->altScreen) << "the terminal not taken again";
    ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
    EXPECT_TRUE(EndsOnN(*session));
    return;
  }
  SendSignal(*session, wake.signal);
  SendSignal(*session, SIGCONT);  // a shell's kill continues a stopped job after the signal
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(DiedOf(*session, wake.signal));
  EXPECT_EQ(session->output.substr(stoppedAt), "") << "wrote to the terminal from the background";
  EXPECT_TRUE(TerminalGivenBack(*session));
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, E2eStoppedJob,
    testing::Values(Wake{"KillTerm", SIGTERM, false}, Wake{"KillHup", SIGHUP, false},
                    Wake{"KillInt", SIGINT, false}, Wake{"KillUsr1", SIGUSR1, false},
                    Wake{"BgThenKillTerm", SIGTERM, true}, Wake{"BgThenFg", 0, true}),
    [](const testing::TestParamInfo<Wake>& info) { return std::string(info.param.name); });

// The game's break and suspend keys are Ctrl+\ and Ctrl+Z, whatever stty has made of them;
// the user's own settings are back once the game ends or stops.
struct Keys {
  const char* name;
  std::vector<std::pair<int, cc_t>> characters;
  std::string_view key;
  bool stops;  // the suspend key; otherwise the break request, which ends the game
};

void PrintTo(const Keys& keys, std::ostream* out) { *out << keys.name; }

class E2eGameKeys : public testing::TestWithParam<Keys> {};

TEST_P(E2eGameKeys, WorkWhateverTheUsersSettings) {
  SessionOptions options;
  options.characters = GetParam().characters;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(Send(*session, GetParam().key));
  if (!GetParam().stops) {
    ASSERT_TRUE(WaitForExit(*session)) << "the break request did nothing\n" << Situation(*session);
    EXPECT_TRUE(ExitedWith(*session, 0));
    EXPECT_TRUE(TerminalGivenBack(*session));
    return;
  }
  ASSERT_TRUE(WaitForStop(*session)) << "the suspend key did nothing\n" << Situation(*session);
  EXPECT_EQ(session->stopSignal, SIGTSTP);
  EXPECT_TRUE(TerminalGivenBack(*session)) << "while stopped";
  SendSignal(*session, SIGCONT);
  ASSERT_TRUE(WaitForGameRow(*session, scoreRow, "Score:")) << Situation(*session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
}

constexpr cc_t ctrlG = 0x07;

INSTANTIATE_TEST_SUITE_P(
    Settings, E2eGameKeys,
    testing::Values(Keys{"BreakWithQuitOnCtrlG", {{VQUIT, ctrlG}}, breakKey, false},
                    Keys{"BreakWithQuitUndefined", {{VQUIT, _POSIX_VDISABLE}}, breakKey, false},
                    Keys{"SuspendWithSuspUndefined", {{VSUSP, _POSIX_VDISABLE}}, ctrlZ, true},
                    Keys{"SuspendWithSuspOnCtrlG", {{VSUSP, ctrlG}}, ctrlZ, true}),
    [](const testing::TestParamInfo<Keys>& info) { return std::string(info.param.name); });

TEST(E2eJobs, StartedInTheBackgroundStopsUntilBroughtToTheForeground) {
  SessionOptions options;
  options.job = Job::background;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForStop(*session)) << Situation(*session);
  EXPECT_EQ(session->stopSignal, SIGTTOU);
  EXPECT_EQ(session->output, "") << "wrote to the terminal from the background";
  EXPECT_EQ(ModeDifference(session->before, Modes(*session)), "");
  BringToForeground(*session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
}

// From a session without a controlling terminal (setsid) the keys would reach another
// session's jobs, whose shell takes the terminal back from under the game.
TEST(E2eJobs, RefusesToStartWithoutAControllingTerminal) {
  SessionOptions options;
  options.job = Job::ownSession;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(ExitedWith(*session, 1));
  EXPECT_NE(session->errorText.find("controlling terminal"), std::string::npos)
      << session->errorText;
  EXPECT_TRUE(WaitForText(*session, "Error 5 at pgm-ctr: 1")) << Situation(*session);
  EXPECT_EQ(ModeDifference(session->before, Modes(*session)), "");
  EXPECT_FALSE(session->screen.modes->altScreenEver);
}

}  // namespace
}  // namespace e2e
