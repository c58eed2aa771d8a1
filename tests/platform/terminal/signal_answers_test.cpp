// The answers to the signals noticed, on the real handlers and a terminal that records what
// it is asked: an ending signal ends the game before anything else is answered, a hang-up
// forgets the size to give back, and each answer gives the terminal back or retakes it before
// it draws again.
#include "platform/terminal/signal_answers.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "console/outside_end.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/growth.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/terminal_display.hpp"

namespace {

bool open = true;
std::vector<std::string> asked;
constexpr TerminalSize now{30, 50};

std::string Sized(const char* what, TerminalSize size) {
  return std::string{what} + " " + std::to_string(size.rows) + "x" + std::to_string(size.columns);
}

}  // namespace

// The terminal's pieces ServiceSignals calls, linked in place of the real ones.
bool TerminalOpen() { return open; }
TerminalSize CurrentSize() { return now; }
void SuspendTerminal(int signal) { asked.push_back("suspend " + std::to_string(signal)); }
void RetakeTerminal() { asked.emplace_back("retake"); }
void ArmCrashRestore() { asked.emplace_back("arm crash restore"); }
void ForgetDisplay() { asked.emplace_back("forget display"); }
void RepaintDisplay(TerminalSize size) { asked.push_back(Sized("repaint", size)); }
void NoteResize(TerminalSize size) { asked.push_back(Sized("note resize", size)); }
void ForgetGrowth() { asked.emplace_back("forget growth"); }

namespace {

// The signals held back until the game waits are let through, as the game's wait does.
void Deliver(const std::vector<int>& signals) {
  for (const int signal : signals) raise(signal);
  sigset_t held;
  sigprocmask(SIG_SETMASK, &WaitMask(), &held);
  sigprocmask(SIG_SETMASK, &held, nullptr);
}

struct Case {
  const char* name;
  bool terminalOpen;
  std::vector<int> signals;
  std::vector<std::string> asked;
  int endsBy;  // 0: the game goes on
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SignalAnswersTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { InstallSignalHandlers(); }
  void SetUp() override {
    TakeEndSignal();
    TakeSuspend();
    TakeResume();
    TakeResize();
    asked.clear();
  }
};

TEST_P(SignalAnswersTest, EachSignalLeadsToItsSteps) {
  const Case& c = GetParam();
  open = c.terminalOpen;
  Deliver(c.signals);
  int endedBy = 0;
  try {
    ServiceSignals();
  } catch (const host::OutsideEnd& end) {
    endedBy = end.signal;
  }
  EXPECT_EQ(endedBy, c.endsBy);
  EXPECT_EQ(asked, c.asked);
  // Not taken, what was noticed waits for the terminal.
  if (!c.terminalOpen) {
    EXPECT_EQ(TakeEndSignal(), c.signals.front());
  }
}

const std::string repaint = Sized("repaint", now);

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalAnswersTest,
    ::testing::Values(
        Case{"NothingIsTakenWhileTheTerminalIsNotOpen", false, {SIGTERM, SIGWINCH}, {}, 0},
        Case{"AHangUpEndsTheGameAndForgetsTheGrowth", true, {SIGHUP}, {"forget growth"}, SIGHUP},
        Case{"SigtermEndsTheGameKeepingTheGrowth", true, {SIGTERM}, {}, SIGTERM},
        Case{"AnEndComesBeforeAResizeIsDrawn", true, {SIGWINCH, SIGHUP}, {"forget growth"}, SIGHUP},
        Case{"ASuspendForgetsTheDisplaySuspendsAndRepaints",
             true,
             {SIGTSTP},
             {"forget display", "suspend " + std::to_string(SIGTSTP), repaint},
             0},
        Case{"AResumeForgetsTheDisplayRetakesAndRepaints",
             true,
             {SIGCONT},
             {"forget display", "retake", repaint},
             0},
        Case{"AResizeNotesTheSizeArmsTheRestoreAndRepaints",
             true,
             {SIGWINCH},
             {Sized("note resize", now), "arm crash restore", repaint},
             0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string{info.param.name}; });

}  // namespace
