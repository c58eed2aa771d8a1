// The real game in its window on a virtual desktop: it plays its first round to the prompt
// showing every cell the game in-process shows, "y" plays another round, Ctrl+Break ends it,
// the close button ends it as a hang-up does, and without a display it reports error 5.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "tests/first_round.hpp"
#include "tests/window/picture_reader.hpp"
#include "tests/window_e2e/desktop.hpp"

namespace {

using desktop::Game;
using desktop::XServer;

constexpr int promptRow = 23;
constexpr int scoreRow = 25;

struct WindowGame : testing::Test {
  XServer server;
  Game game;
  unsigned long window = 0;

  void SetUp() override {
    std::string why;
    ASSERT_TRUE(desktop::StartXServer(server, why)) << why;
    ASSERT_TRUE(desktop::StartGame(game, {"--window"}, server.display));
    const auto found = desktop::FindWindow(server, game.pid);
    ASSERT_TRUE(found.has_value()) << "no window";
    window = *found;
  }

  // The window shows the first round at its prompt exactly as the game in-process has it.
  testing::AssertionResult FirstRoundAtPrompt() {
    std::string difference;
    if (desktop::WaitForCells(server, window, window_test::AsShown(FirstRoundCells()), difference))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the window shows" << difference;
  }
};

TEST_F(WindowGame, PlaysTheFirstRoundToThePromptShowingTheGamesCells) {
  EXPECT_TRUE(FirstRoundAtPrompt());
}

TEST_F(WindowGame, YPlaysAnotherRoundAndCtrlBreakEndsItWithStatus0) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  desktop::Type(server, window, "y");
  Cells shown{};
  ASSERT_TRUE(desktop::WaitForRow(server, window, scoreRow, "Score: 3 ", shown))
      << desktop::RowText(shown, scoreRow);
  EXPECT_FALSE(desktop::RowText(shown, promptRow).starts_with("Play again?"));
  desktop::Type(server, window, "ctrl+Pause");
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << game.status;
  EXPECT_EQ(game.error, "");
}

TEST_F(WindowGame, TheCloseButtonEndsItAsAHangUpDoes) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  desktop::CloseWindow(server, window);
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFSIGNALED(game.status) && WTERMSIG(game.status) == SIGHUP) << game.status;
}

// Without a window manager, or with one that ignores the size hints, the window can be made
// smaller than one step of 4 by 3 pixels; the game goes on and shows the picture again when
// it is larger.
TEST_F(WindowGame, LivesThroughWindowsTooSmallForThePicture) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  for (const auto [width, height] : {std::pair{1, 1}, {2, 2}, {600, 1}, {3, 600}}) {
    desktop::Resize(server, window, width, height);
    // Time for the game to draw the window at that size; a crash ends it at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop::Resize(server, window, 640, 480);
    ASSERT_TRUE(FirstRoundAtPrompt()) << width << "x" << height;
  }
  desktop::Type(server, window, "n");
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << game.status;
}

struct NoDisplay {
  const char* name;
  const char* option;   // --window, or its short form
  const char* display;  // empty: DISPLAY unset
  const char* reason;
};

void PrintTo(const NoDisplay& case_, std::ostream* out) { *out << case_.name; }

struct NoDisplayTest : testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, ReportsError5AndExits1) {
  Game game;
  ASSERT_TRUE(desktop::StartGame(game, {GetParam().option}, GetParam().display));
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 1) << game.status;
  EXPECT_NE(game.error.find(GetParam().reason), std::string::npos) << game.error;
  EXPECT_NE(game.error.find("Error 5 at pgm-ctr: "), std::string::npos) << game.error;
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         testing::Values(NoDisplay{"NoneNamed", "--window", "",
                                                   "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                                         NoDisplay{"NoneThere", "-w", ":none",
                                                   "cannot open the display"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
