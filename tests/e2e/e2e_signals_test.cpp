// Signals from outside and the terminal going away: the program ends, gives the terminal
// back and, for a signal, dies of that same signal so that the shell sees why.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/game_checks.hpp"

namespace e2e {
namespace {

constexpr double spinningCpuSeconds = 0.5;

enum class Phase { play, prompt };

std::string PhaseName(Phase phase) { return phase == Phase::play ? "DuringPlay" : "AtPrompt"; }

bool Reach(Session& session, Phase phase) {
  return phase == Phase::play ? WaitForPlay(session) : WaitForPrompt(session);
}

struct Kill {
  int signal;
  Phase phase;
};

void PrintTo(const Kill& kill, std::ostream* out) {
  *out << sigabbrev_np(kill.signal) << PhaseName(kill.phase);
}

class E2eSignal : public testing::TestWithParam<Kill> {};

TEST_P(E2eSignal, DiesOfItWithTheTerminalGivenBack) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(Reach(*session, GetParam().phase)) << Situation(*session);
  SendSignal(*session, GetParam().signal);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(DiedOf(*session, GetParam().signal));
  EXPECT_TRUE(TerminalGivenBack(*session));
}

INSTANTIATE_TEST_SUITE_P(Signals, E2eSignal,
                         testing::Values(Kill{SIGTERM, Phase::play}, Kill{SIGHUP, Phase::play},
                                         Kill{SIGINT, Phase::play}, Kill{SIGTERM, Phase::prompt},
                                         Kill{SIGHUP, Phase::prompt}, Kill{SIGINT, Phase::prompt},
                                         Kill{SIGSEGV, Phase::play}, Kill{SIGBUS, Phase::play},
                                         Kill{SIGFPE, Phase::play}, Kill{SIGILL, Phase::play},
                                         Kill{SIGABRT, Phase::play}, Kill{SIGSEGV, Phase::prompt}),
                         [](const testing::TestParamInfo<Kill>& info) {
                           return std::string(sigabbrev_np(info.param.signal)) +
                                  PhaseName(info.param.phase);
                         });

struct HangUp {
  Phase phase;
  bool forwarded;  // a shell between passes the hang-up on; without one only reads tell
};

void PrintTo(const HangUp& hangUp, std::ostream* out) {
  *out << PhaseName(hangUp.phase) << (hangUp.forwarded ? "Signalled" : "ReadsOnly");
}

class E2eHangUp : public testing::TestWithParam<HangUp> {};

// Once the terminal is gone there is nothing to show and no key to come: the program must
// end soon, and must not spin on reads and writes that fail at once.
TEST_P(E2eHangUp, EndsWithoutSpinningWhenTheTerminalGoesAway) {
  SessionOptions options;
  options.forwardHangup = GetParam().forwarded;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(Reach(*session, GetParam().phase)) << Situation(*session);
  CloseMaster(*session);
  ASSERT_TRUE(WaitForExit(*session)) << "still running after its terminal went away";
  const int status = session->status;
  const bool ended = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                     (WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
  EXPECT_TRUE(ended) << DescribeStatus(status) << "; stderr: " << session->errorText;
  EXPECT_LT(CpuSeconds(session->usage), spinningCpuSeconds) << "spun after the terminal went away";
}

INSTANTIATE_TEST_SUITE_P(HangUps, E2eHangUp,
                         testing::Values(HangUp{Phase::play, true}, HangUp{Phase::play, false},
                                         HangUp{Phase::prompt, true}, HangUp{Phase::prompt, false}),
                         [](const testing::TestParamInfo<HangUp>& info) {
                           return PhaseName(info.param.phase) +
                                  (info.param.forwarded ? "Signalled" : "ReadsOnly");
                         });

}  // namespace
}  // namespace e2e
