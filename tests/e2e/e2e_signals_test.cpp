// Signals from outside and the terminal going away: the program ends, gives the terminal
// back and, for a signal, dies of that same signal so that the shell sees why.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/long_terminfo.hpp"

namespace e2e {
using namespace session;
namespace {

constexpr double spinningCpuSeconds = 0.5;

enum class Phase { play, prompt };

std::string PhaseName(Phase phase) { return phase == Phase::play ? "DuringPlay" : "AtPrompt"; }

// The real-time signals have no names of their own.
std::string SignalName(int signal) {
  if (signal == SIGRTMIN) return "RTMIN";
  if (signal == SIGRTMAX) return "RTMAX";
  return sigabbrev_np(signal);
}

bool Reach(Session& session, Phase phase) {
  return phase == Phase::play ? WaitForPlay(session) : WaitForPrompt(session);
}

struct Kill {
  int signal;
  Phase phase;
};

void PrintTo(const Kill& kill, std::ostream* out) {
  *out << SignalName(kill.signal) << PhaseName(kill.phase);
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

// Every kind of ending signal: from a user or a script, from the timers and the limits
// (timeout -s ALRM, ulimit -t), from a broken pipe, and the real-time ones.
INSTANTIATE_TEST_SUITE_P(Signals, E2eSignal,
                         testing::Values(Kill{SIGTERM, Phase::play}, Kill{SIGHUP, Phase::play},
                                         Kill{SIGINT, Phase::play}, Kill{SIGTERM, Phase::prompt},
                                         Kill{SIGHUP, Phase::prompt}, Kill{SIGINT, Phase::prompt},
                                         Kill{SIGUSR1, Phase::play}, Kill{SIGUSR2, Phase::play},
                                         Kill{SIGALRM, Phase::play}, Kill{SIGPIPE, Phase::play},
                                         Kill{SIGXCPU, Phase::play}, Kill{SIGXFSZ, Phase::play},
                                         Kill{SIGVTALRM, Phase::play}, Kill{SIGPROF, Phase::play},
                                         Kill{SIGPWR, Phase::play}, Kill{SIGIO, Phase::play},
                                         Kill{SIGRTMIN, Phase::play}, Kill{SIGRTMAX, Phase::play},
                                         Kill{SIGUSR1, Phase::prompt}, Kill{SIGALRM, Phase::prompt},
                                         Kill{SIGPIPE, Phase::prompt},
                                         Kill{SIGRTMIN, Phase::prompt}, Kill{SIGSEGV, Phase::play},
                                         Kill{SIGBUS, Phase::play}, Kill{SIGFPE, Phase::play},
                                         Kill{SIGILL, Phase::play}, Kill{SIGABRT, Phase::play},
                                         Kill{SIGSEGV, Phase::prompt}),
                         [](const testing::TestParamInfo<Kill>& info) {
                           return SignalName(info.param.signal) + PhaseName(info.param.phase);
                         });

// A crash cannot build the terminal's restore: it is prepared beforehand, whole, however long
// the terminal's strings are (7 KB here).
TEST(E2eCrash, GivesBackATerminalWhoseRestoreStringsAreLong) {
  const std::string terminfo = CompileLongRestoreTerminfo();
  ASSERT_NE(terminfo, "") << "tic could not compile the terminal type";
  SessionOptions options;
  options.term = longRestoreTerm;
  options.environment = {"TERMINFO=" + terminfo};
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  SendSignal(*session, SIGSEGV);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(DiedOf(*session, SIGSEGV));
  EXPECT_TRUE(TerminalGivenBack(*session));
  std::filesystem::remove_all(terminfo);
}

struct HangUp {
  Phase phase;
  bool forwarded;             // a shell between passes the hang-up on; without one only reads tell
  Job job = Job::foreground;  // as the session's leader, the game gets the terminal's own signal
};

std::string HangUpName(const HangUp& hangUp) {
  return PhaseName(hangUp.phase) + (hangUp.job == Job::sessionLeader ? "Leader"
                                    : hangUp.forwarded               ? "Signalled"
                                                                     : "ReadsOnly");
}

void PrintTo(const HangUp& hangUp, std::ostream* out) { *out << HangUpName(hangUp); }

class E2eHangUp : public testing::TestWithParam<HangUp> {};

// Once the terminal is gone there is nothing to show and no key to come: the program must
// end soon, and must not spin on reads and writes that fail at once.
TEST_P(E2eHangUp, EndsWithoutSpinningWhenTheTerminalGoesAway) {
  SessionOptions options;
  options.forwardHangup = GetParam().forwarded;
  options.job = GetParam().job;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(Reach(*session, GetParam().phase)) << Situation(*session);
  CloseMaster(*session);
  ASSERT_TRUE(WaitForExit(*session)) << "still running after its terminal went away";
  // A hang-up ends the game by the hang-up signal, also when only the reads tell of it.
  EXPECT_TRUE(DiedOf(*session, SIGHUP));
  EXPECT_LT(CpuSeconds(session->usage), spinningCpuSeconds) << "spun after the terminal went away";
}

INSTANTIATE_TEST_SUITE_P(HangUps, E2eHangUp,
                         testing::Values(HangUp{Phase::play, true}, HangUp{Phase::play, false},
                                         HangUp{Phase::prompt, true}, HangUp{Phase::prompt, false},
                                         HangUp{Phase::play, false, Job::sessionLeader},
                                         HangUp{Phase::prompt, false, Job::sessionLeader}),
                         [](const testing::TestParamInfo<HangUp>& info) {
                           return HangUpName(info.param);
                         });

}  // namespace
}  // namespace e2e
