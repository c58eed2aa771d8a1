// The window hidden in play holds the game, as the page does while hidden: nothing is played
// unseen, the game sleeps without a timer, and once the window is shown again the round goes
// on where it was and ends as one never hidden does. The break request ends it meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "harness/desktop/desktop.hpp"
#include "harness/desktop/picture_reader.hpp"
#include "harness/scripted/first_round.hpp"
#include "tests/window_e2e/game_in_window.hpp"

namespace {

constexpr int promptRow = 23;
constexpr int scoreRow = 25;
// Longer than what is left of the first round once it is under way.
constexpr std::chrono::milliseconds hiddenFor{3000};

// The times the game's thread was put on a CPU, each wake-up one; -1 when it is gone.
long WakeUps(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  long long cpu = 0;
  long long waited = 0;
  long wakeUps = -1;
  stat >> cpu >> waited >> wakeUps;
  return wakeUps;
}

char State(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

// What another client, or a window manager minimising it, does: unmaps the window.
void Show(const desktop::XServer& server, unsigned long window, bool shown) {
  const std::string command = std::string("DISPLAY=") + server.display + " xdotool " +
                              (shown ? "windowmap --sync " : "windowunmap --sync ") +
                              std::to_string(window);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Hidden, the game has slept without a wake-up before it is looked at again.
void HideAndSettle(const desktop::XServer& server, unsigned long window, pid_t pid) {
  Show(server, window, false);
  for (int look = 0; look < 100 && State(pid) != 'S'; ++look)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The unmapping's own events may still be on their way: the game settles first.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// The game hidden once its first round is under way.
struct WindowHold : GameInWindow {
  Cells shown{};

  void SetUp() override {
    GameInWindow::SetUp();
    if (HasFatalFailure()) return;
    // Hidden as soon as the round shows its score: a frame lasts a fifth of a second, less
    // than one look at a loaded machine's window may take, so no one score is waited for.
    ASSERT_TRUE(desktop::WaitForRow(server, window, scoreRow, "Score:", shown))
        << desktop::RowText(shown, scoreRow);
    HideAndSettle(server, window, game.pid);
  }
};

TEST_F(WindowHold, HoldsTheGameWhileTheWindowIsHidden) {
  const long before = WakeUps(game.pid);
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(hiddenFor);
  EXPECT_EQ(WakeUps(game.pid), before) << "the hidden game woke";

  Show(server, window, true);
  ASSERT_TRUE(desktop::WaitForRow(server, window, scoreRow, "Score:", shown));
  EXPECT_FALSE(desktop::RowText(shown, promptRow).starts_with("Play again?"))
      << "the round was played unseen";
  std::string difference;
  EXPECT_TRUE(
      desktop::WaitForCells(server, window, desktop::AsShown(FirstRoundCells()), difference))
      << "the window shows" << difference;
  desktop::Type(server, window, "n");
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << game.status;
}

// The two break requests: Ctrl+Pause sent to the hidden window, which has no focus to type
// into, and Ctrl+\ in the terminal the game was started from.
enum class Break { inTheWindow, inItsTerminal };

struct WindowHoldBreak : WindowHold, testing::WithParamInterface<Break> {};

TEST_P(WindowHoldBreak, TheBreakRequestEndsTheHiddenGame) {
  if (GetParam() == Break::inTheWindow) {
    // xdotool has been seen to fail now and then with BadWindow from X_SendEvent on an
    // unmapped window, sending nothing: it is asked again.
    const std::string command = std::string("DISPLAY=") + server.display +
                                " xdotool key --window " + std::to_string(window) + " ctrl+Pause";
    int status = std::system(command.c_str());
    for (int again = 0; again < 4 && status != 0; ++again) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      status = std::system(command.c_str());
    }
    ASSERT_EQ(status, 0) << command;
  } else {
    ASSERT_EQ(kill(game.pid, SIGQUIT), 0);
  }
  ASSERT_TRUE(desktop::WaitForEnd(game)) << "still held after the break request";
  EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << game.status;
}

INSTANTIATE_TEST_SUITE_P(Breaks, WindowHoldBreak,
                         testing::Values(Break::inTheWindow, Break::inItsTerminal),
                         [](const testing::TestParamInfo<Break>& info) {
                           return std::string(info.param == Break::inTheWindow ? "CtrlPause"
                                                                               : "CtrlBackslash");
                         });

}  // namespace
