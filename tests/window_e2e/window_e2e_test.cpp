// The real game in its window on a virtual desktop: it plays its first round to the prompt
// showing every cell the game in-process shows, "y" plays another round, Ctrl+Break ends it,
// the close button and a display that goes away end it as a hang-up does, a terminate signal
// ends it even while the server is frozen, it starts no message bus, and without a display
// it reports error 5.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "harness/desktop/desktop.hpp"
#include "harness/desktop/picture_reader.hpp"
#include "harness/scripted/first_round.hpp"
#include "tests/window_e2e/game_in_window.hpp"

namespace {

using desktop::Game;
using desktop::XServer;

constexpr int promptRow = 23;

struct WindowGame : GameInWindow {
  // The window shows the first round at its prompt exactly as the game in-process has it.
  testing::AssertionResult FirstRoundAtPrompt() {
    std::string difference;
    if (desktop::WaitForCells(server, window, desktop::AsShown(FirstRoundCells()), difference))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the window shows" << difference;
  }

  // "y" at the prompt, and the next round plays.
  testing::AssertionResult NextRoundPlaying() {
    desktop::Type(server, window, "y");
    const auto until = std::chrono::steady_clock::now() + desktop::deadline;
    while (std::chrono::steady_clock::now() < until) {
      const Cells shown = desktop::ShownCells(server, window);
      if (!desktop::RowText(shown, promptRow).starts_with("Play again?"))
        return testing::AssertionSuccess();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return testing::AssertionFailure() << "still at the prompt";
  }
};

TEST_F(WindowGame, PlaysTheFirstRoundToThePromptShowingTheGamesCells) {
  EXPECT_TRUE(FirstRoundAtPrompt());
}

TEST_F(WindowGame, YPlaysAnotherRoundAndCtrlBreakEndsItWithStatus0) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  ASSERT_TRUE(NextRoundPlaying());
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

// A display of 16 or 8 bits (a remote desktop, a VNC session) shows the same picture: the
// window's pixels are read through its colour map.
struct DepthTest : testing::TestWithParam<int> {};

TEST_P(DepthTest, ShowsTheFirstRoundToThePrompt) {
  XServer server;
  std::string why;
  ASSERT_TRUE(desktop::StartXServer(server, why, GetParam())) << why;
  Game game;
  ASSERT_TRUE(desktop::StartGame(game, {"--window"}, server.display));
  const auto window = desktop::FindWindow(server, game.pid);
  ASSERT_TRUE(window.has_value()) << "no window";
  std::string difference;
  EXPECT_TRUE(
      desktop::WaitForCells(server, *window, desktop::AsShown(FirstRoundCells()), difference))
      << "the window shows" << difference;
  desktop::Type(server, *window, "n");
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_EQ(game.error, "");
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, testing::Values(16, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

// Without a window manager, or with one that ignores the size hints, the window can be made
// smaller than one step of 4 by 3 pixels; the game goes on and shows the picture again when
// it is larger.
TEST_F(WindowGame, LivesThroughWindowsTooSmallForThePicture) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 2}, {600, 1}, {3, 600}}) {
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

// The display's end, however it comes, ends the game as closing the window does: by the
// hang-up signal, never with the status of a run-time error.
enum class Loss { serverKilled, clientKilled, windowDestroyed };

struct DisplayLoss {
  const char* name;
  Loss loss;
  bool inPlay;  // or at the prompt, where nothing is drawn
};

void PrintTo(const DisplayLoss& case_, std::ostream* out) { *out << case_.name; }

struct DisplayLossTest : WindowGame, testing::WithParamInterface<DisplayLoss> {};

TEST_P(DisplayLossTest, EndsItAsAHangUpDoes) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  if (GetParam().inPlay) {
    ASSERT_TRUE(NextRoundPlaying());
  }
  switch (GetParam().loss) {
    case Loss::serverKilled:
      kill(server.pid, SIGKILL);
      waitpid(server.pid, nullptr, 0);
      server.pid = -1;
      break;
    case Loss::clientKilled:
      desktop::KillClient(server, window);
      break;
    case Loss::windowDestroyed:
      desktop::DestroyWindow(server, window);
      break;
  }
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFSIGNALED(game.status) && WTERMSIG(game.status) == SIGHUP)
      << game.status << ": " << game.error;
}

INSTANTIATE_TEST_SUITE_P(
    Losses, DisplayLossTest,
    testing::Values(
        DisplayLoss{"ServerKilledInPlay", Loss::serverKilled, true},
        DisplayLoss{"ServerKilledAtThePrompt", Loss::serverKilled, false},
        DisplayLoss{"ConnectionClosedByAnotherClient", Loss::clientKilled, false},
        DisplayLoss{"WindowDestroyedByAnotherClientInPlay", Loss::windowDestroyed, true},
        DisplayLoss{"WindowDestroyedByAnotherClientAtThePrompt", Loss::windowDestroyed, false}),
    [](const auto& info) { return info.param.name; });

// The window has nothing to give back: a terminate signal ends it at once, even while it waits
// on a server that has stopped answering in the middle of a frame.
TEST_F(WindowGame, ATerminateSignalEndsItWhileTheServerIsFrozen) {
  ASSERT_TRUE(FirstRoundAtPrompt());
  ASSERT_TRUE(NextRoundPlaying());
  kill(server.pid, SIGSTOP);
  // Longer than a frame: the game is inside its next present, waiting on the server.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(game.pid, SIGTERM);
  const bool ended = desktop::WaitForEnd(game, desktop::Millis{5000});
  kill(server.pid, SIGCONT);
  ASSERT_TRUE(ended) << "still running 5 s after the signal";
  EXPECT_TRUE(WIFSIGNALED(game.status) && WTERMSIG(game.status) == SIGTERM) << game.status;
}

// Without a session bus the game starts none: no bus launcher runs, nothing is written in the
// home folder, and nothing of the game's is left running.
TEST(WindowWithoutABus, StartsNoBusAndWritesNoFile) {
  XServer server;
  std::string why;
  ASSERT_TRUE(desktop::StartXServer(server, why)) << why;
  std::string place = std::filesystem::temp_directory_path() / "mirval-bus-XXXXXX";
  ASSERT_NE(mkdtemp(place.data()), nullptr);
  const std::filesystem::path home = std::filesystem::path(place) / "home";
  const std::filesystem::path bin = std::filesystem::path(place) / "bin";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(bin);
  // Where the bus library finds no launcher of its own, it looks along the search path.
  const std::filesystem::path launcher = bin / "dbus-launch";
  std::ofstream(launcher) << "#!/bin/sh\n: >\"$(dirname \"$0\")/ran\"\nexit 1\n";
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  const std::string homeSetting = "HOME=" + home.string();
  {
    Game game;
    ASSERT_TRUE(desktop::StartGame(game, {"--window"}, server.display,
                                   {homeSetting, "PATH=" + bin.string() + ":" + std::getenv("PATH"),
                                    "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}));
    const auto window = desktop::FindWindow(server, game.pid);
    ASSERT_TRUE(window.has_value()) << "no window";
    Cells shown{};
    ASSERT_TRUE(desktop::WaitForRow(server, *window, promptRow, "Play again?", shown));
    desktop::Type(server, *window, "n");
    ASSERT_TRUE(desktop::WaitForEnd(game));
    EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << game.status;
  }
  EXPECT_FALSE(std::filesystem::exists(bin / "ran")) << "the bus launcher ran";
  EXPECT_TRUE(std::filesystem::is_empty(home))
      << "written in the home folder: " << std::filesystem::directory_iterator(home)->path();
  EXPECT_EQ(desktop::ProcessesWith(homeSetting), std::vector<pid_t>{}) << "left running";
  for (const pid_t pid : desktop::ProcessesWith(homeSetting)) kill(pid, SIGKILL);
  std::filesystem::remove_all(place);
}

struct NoDisplay {
  const char* name;
  const char* option;   // --window, or its short form
  const char* display;  // empty: DISPLAY unset
  std::vector<std::string> environment;
  std::vector<std::string> reasons;
};

void PrintTo(const NoDisplay& case_, std::ostream* out) { *out << case_.name; }

struct NoDisplayTest : testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, ReportsError5AndExits1) {
  Game game;
  ASSERT_TRUE(
      desktop::StartGame(game, {GetParam().option}, GetParam().display, GetParam().environment));
  ASSERT_TRUE(desktop::WaitForEnd(game));
  EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 1) << game.status;
  for (const std::string& reason : GetParam().reasons)
    EXPECT_NE(game.error.find(reason), std::string::npos) << game.error;
  EXPECT_NE(game.error.find("Error 5 at pgm-ctr: "), std::string::npos) << game.error;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    testing::Values(
        NoDisplay{"NoneNamed", "--window", "", {}, {"neither DISPLAY nor WAYLAND_DISPLAY is set"}},
        NoDisplay{"NoneThere", "-w", ":none", {}, {"cannot open the display"}},
        // An empty driver's name names none: SDL's offscreen driver would play unseen.
        NoDisplay{"EmptyDriverName",
                  "-w",
                  ":none",
                  {"SDL_VIDEODRIVER="},
                  {"cannot open the display", "(DISPLAY=:none)"}},
        // Each display named gives its reason.
        NoDisplay{"NeitherThere",
                  "-w",
                  ":none",
                  {"WAYLAND_DISPLAY=nowhere"},
                  {"cannot open the display", "(DISPLAY=:none)", "(WAYLAND_DISPLAY=nowhere)"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
