// The harness itself, against /bin/sh: what it reports of a program's screen, modes, end and
// stops must be right before it can tell a fault of the game from one of its own.
#include <signal.h>

#include <gtest/gtest.h>

#include "harness/session/pty_session.hpp"
#include "tests/e2e/game_checks.hpp"

namespace e2e {
using namespace session;
namespace {

// The options are returned unstarted, so a test can still redirect streams before it calls Start.
SessionOptions Shell(const std::string& script) {
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", script};
  return options;
}

TEST(E2eHarness, SeesScreenModesAndExitStatus) {
  const auto session =
      Start(Shell("stty raw -echo; printf '\\033[?1049h\\033[?25l\\033[?1h\\033=\\033[3;5Hhi "
                  "\\342\\230\\274'; exit 3"));
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session));
  EXPECT_TRUE(ExitedWith(*session, 3));
  // The script's cursor position 3;5 counts from one, RowText from zero, hence 2 and 4. The sun is
  // three bytes of UTF-8 but takes one cell, so four cells hold the whole text.
  EXPECT_EQ(RowText(session->screen, 2, 4, 4), "hi ☼");
  EXPECT_TRUE(session->screen.modes->altScreen);
  EXPECT_FALSE(session->screen.modes->cursorVisible);
  EXPECT_TRUE(KeypadAfter(session->output).cursorKeys);
  EXPECT_TRUE(KeypadAfter(session->output).keypad);
  // The script deliberately restores nothing, so this check has to fail. Raw mode without echo
  // clears flags in c_lflag, which the message must name.
  const testing::AssertionResult givenBack = TerminalGivenBack(*session);
  EXPECT_FALSE(givenBack);
  EXPECT_NE(std::string(givenBack.message()).find("c_lflag"), std::string::npos)
      << givenBack.message();
}

// The keys are sent only after "ready", when raw mode is on; in line mode dd would wait for a
// newline. It takes just the "n", so "xyz" must still be waiting in the terminal after the exit.
TEST(E2eHarness, SeesModesPutBackAndKeysLeftWaiting) {
  const auto session = Start(
      Shell("old=$(stty -g); stty raw -echo; printf '\\033[?1049h\\033[?1h\\033=ready';"
            " dd bs=1 count=1 2>/dev/null; printf '\\033[?1l\\033>\\033[?1049l'; stty \"$old\""));
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForText(*session, "ready"));
  ASSERT_TRUE(Send(*session, "nxyz"));
  ASSERT_TRUE(WaitForExit(*session));
  EXPECT_TRUE(ExitedWith(*session, 0));
  EXPECT_TRUE(TerminalGivenBack(*session));
  EXPECT_EQ(TakeWaitingKeys(*session), "xyz");
}

// The shell stops itself, then kills itself once continued. SIGTSTP has no effect in an orphaned
// process group, so seeing the stop also shows that the session runs its program as a proper job.
// The end must be reported as a death by signal, not as an exit status.
TEST(E2eHarness, RunsTheProgramAsAJobThatCanStopAndDie) {
  const auto session = Start(Shell("echo started; kill -TSTP $$; echo resumed; kill -TERM $$"));
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForStop(*session));
  EXPECT_TRUE(WaitForText(*session, "started"));
  SendSignal(*session, SIGCONT);
  ASSERT_TRUE(WaitForExit(*session));
  EXPECT_TRUE(WaitForText(*session, "resumed"));
  EXPECT_TRUE(DiedOf(*session, SIGTERM));
}

// Standard input is /dev/null, so test -t 0 fails and the status is 4; a terminal there would give
// 0. With output piped and errors kept apart, nothing may show up on the terminal itself.
TEST(E2eHarness, TellsTheErrorStreamAndAPipedOutputApart) {
  SessionOptions options = Shell("echo out; echo err >&2; test -t 0 || exit 4");
  options.output = Stream::pipe;
  options.input = Stream::devNull;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session));
  EXPECT_TRUE(ExitedWith(*session, 4));
  EXPECT_EQ(session->pipedOutput, "out\n");
  EXPECT_EQ(session->errorText, "err\n");
  EXPECT_EQ(session->output, "");
}

}  // namespace
}  // namespace e2e
