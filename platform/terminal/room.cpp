// Room for the game on a terminal too small for it: the terminal is asked for the rows and
// columns it lacks, and while it is still too small a notice says so and waits, with no
// timer, for the resize signal or a key. A terminal made too small in play holds the game
// until it fits again.
#include "platform/terminal/room.hpp"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "console/layout.hpp"
#include "console/outside_end.hpp"
#include "platform/posix/clock.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/growth.hpp"
#include "platform/terminal/signal_answers.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/terminal_display.hpp"
#include "platform/terminal/terminal_input.hpp"
#include "platform/terminal/window_program.hpp"

namespace {

// How long a terminal that knows the size request has to answer it with a new size.
constexpr std::chrono::milliseconds growWait{500};

constexpr char ctrlC = 3;
constexpr char escape = 27;

bool Fits(TerminalSize size) {
  return size.rows >= layout::rows && size.columns >= layout::columns;
}

// Sleeps until a held-back signal comes or the time is up, and answers the signal.
void AwaitSignal(std::chrono::steady_clock::duration left) {
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  const struct timespec wait {
    static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)
  };
  ppoll(nullptr, 0, &wait, &WaitMask());
  ServiceSignals();
}

// Asks for the rows and columns the terminal lacks and waits a moment for the resize
// signal that answers.
void AskToGrow(TerminalSize found) {
  const TerminalSize wanted{std::max(found.rows, layout::rows),
                            std::max(found.columns, layout::columns)};
  WriteOut(SizeRequest(wanted));
  const auto until = std::chrono::steady_clock::now() + growWait;
  while (!Fits(CurrentSize()) && std::chrono::steady_clock::now() < until)
    AwaitSignal(until - std::chrono::steady_clock::now());
  const TerminalSize now = CurrentSize();
  if (now.rows == found.rows && now.columns == found.columns) {
    RecordUnansweredRequest(found, wanted);
    return;
  }
  RecordGrowth(found, now);
  ArmCrashRestore();
}

enum class Answer { none, leave, window };

Answer AnswerOf(const std::string& key, bool window) {
  if (key.size() != 1) return Answer::none;
  const char c = key[0];
  if (c == 'q' || c == 'Q' || c == escape || c == ctrlC) return Answer::leave;
  if (window && (c == 'w' || c == 'W')) return Answer::window;
  return Answer::none;
}

// Sleeps until the terminal fits or the player answers; every other key is dropped.
Answer AwaitAnswer(bool window) {
  const BreakHeld held;
  for (;;) {
    if (TakeBreak()) return Answer::leave;
    if (Fits(CurrentSize())) return Answer::none;
    struct pollfd input {
      InputFd(), POLLIN, 0
    };
    const int ready = ppoll(&input, 1, nullptr, &WaitMask());
    if (ready < 0) ServiceSignals();
    if (ready <= 0) continue;
    const Answer answer = AnswerOf(FinishTerminalKey(), window);
    if (answer != Answer::none) return answer;
  }
}

void Leave(TerminalSize size) {
  CloseTerminal();
  std::fprintf(stderr,
               "mirvaldoskenth: the game needs a terminal of at least %dx%d; this one is %dx%d\n",
               layout::columns, layout::rows, size.columns, size.rows);
}

// As --window does: the terminal is given back first, and the window's program starts with
// the signals let through as the game was started with them.
void PlayInWindow() {
  CloseTerminal();
  sigprocmask(SIG_SETMASK, &WaitMask(), nullptr);
  static char name[] = "mirvaldoskenth";
  static char option[] = "--window";
  char* const arguments[] = {name, option, nullptr};
  RunWindowProgram(arguments);
}

}  // namespace

bool MakeRoom() {
  const TerminalSize found = CurrentSize();
  if (Fits(found)) return true;
  const bool window = WindowAvailable();
  OfferAtNotice({true, window});
  AskToGrow(found);
  if (!Fits(CurrentSize())) RepaintDisplay(CurrentSize());
  const Answer answer = AwaitAnswer(window);
  OfferAtNotice({});
  if (answer == Answer::leave) Leave(CurrentSize());
  if (answer == Answer::window) PlayInWindow();
  if (answer != Answer::none) return false;
  // Keys typed at the notice are not the game's; its first frame starts on a tick boundary,
  // as from a terminal that fitted.
  DiscardTerminalKeys();
  SleepOnTerminal(false);
  return true;
}

// No key is read while the game is held: the keys typed meanwhile wait for it, as keys typed
// during any of its waits do. A break request lets the game go on at once, so that it ends at
// its next print as at any break. The terminal is still watched for a hang-up, which ends the
// game as a read of its end does.
void HoldWhileTooSmall() {
  if (!TerminalOpen() || Fits(CurrentSize())) return;
  const BreakHeld held;
  if (BreakPending()) return;
  HoldClock();
  while (TerminalOpen() && !Fits(CurrentSize()) && !BreakPending()) {
    struct pollfd hangUp {
      InputFd(), 0, 0
    };
    if (ppoll(&hangUp, 1, nullptr, &WaitMask()) > 0) {
      ForgetGrowth();
      throw host::OutsideEnd{SIGHUP};
    }
    ServiceSignals();
  }
  ReleaseClock();
}

// A terminal too small for the game holds it here, between the waits of its sleep.
void SleepOnTerminal(bool wakeOnKey) {
  const std::int32_t start = TicksNow();
  for (;;) {
    ServiceSignals();
    HoldWhileTooSmall();
    if (WaitOnTerminal(start, wakeOnKey)) return;
  }
}
