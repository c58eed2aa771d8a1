// The real game in real terminal emulators, under the terminal types it is told it runs on,
// held against the game's own code run in-process: the whole window must show the game's
// area, centred, and nothing else.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/layout.hpp"
#include "harness/emulators/emulator.hpp"
#include "harness/session/pty_session.hpp"
#include "tests/e2e/game_model.hpp"
#include "tests/emulators/picture.hpp"

namespace emulators {
namespace {

using session::Millis;
using session::SteadyClock;

struct Case {
  Kind emulator;
  const char* term;
  int columns;
  int rows;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << NameOf(c.emulator) << " " << c.term << " " << c.columns << "x" << c.rows;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(NameOf(info.param.emulator)) + "_" + info.param.term + "_" +
                     std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

// Each emulator under the types of the terminals people run it in and of the old terminals
// it copies, at the game's own size and at a larger one where the area is centred with an
// odd cell over on both sides.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Kind emulator : {Kind::tmux, Kind::screen, Kind::xterm})
    for (const char* term :
         {"tmux-256color", "screen-256color", "xterm-256color", "vt100", "vt220", "linux"})
      for (const auto& [columns, rows] : {std::pair{40, 25}, {83, 31}})
        cases.push_back({emulator, term, columns, rows});
  return cases;
}

constexpr std::string_view promptText = "Play again? (y/n)";
constexpr Millis startDeadline{20000};

// The game waits for the go file before it starts, so that keys typed into the window are
// waiting for it; the window's terminal is named in the tty file. With a shell's line after
// it, the window's shell writes that once the game has ended and stays.
std::string GameCommand(const Case& c, const std::string& folder, std::string_view after) {
  const std::string game = "env TERM=" + std::string(c.term) + " " + Quoted(session::GamePath());
  return "stty -echo -icanon; tty >" + Quoted(folder + "/tty") + "; while [ ! -e " +
         Quoted(folder + "/go") + " ]; do sleep 0.02; done; " +
         (after.empty() ? "exec " + game : game + "; echo " + Quoted(after) + "; exec sleep 600");
}

constexpr std::string_view shellLine = "the shell goes on";

class GameInEmulator : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string why;
    folder = (std::filesystem::temp_directory_path() / "mirval-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    emulator = Launch(GetParam().emulator, GetParam().columns, GetParam().rows,
                      GameCommand(GetParam(), folder, AfterTheGame()), why);
    ASSERT_TRUE(emulator) << why;
  }
  void TearDown() override {
    emulator.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  // Types keys for the game before it starts, waits until they are in its terminal, and
  // lets it go.
  void StartWith(std::string_view keys) {
    const auto until = SteadyClock::now() + startDeadline;
    const std::string ttyFile = folder + "/tty";
    std::string tty;
    while (tty.empty() || tty.back() != '\n') {
      ASSERT_LT(SteadyClock::now(), until) << "the window's shell did not start";
      session::Pump(*emulator->client, Millis{20});
      tty.clear();
      if (FILE* in = std::fopen(ttyFile.c_str(), "r")) {
        for (int c; (c = std::fgetc(in)) != EOF;) tty += static_cast<char>(c);
        std::fclose(in);
      }
    }
    tty.pop_back();
    if (!keys.empty()) {
      const int fd = open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(fd, 0) << "cannot open " << tty;
      ASSERT_TRUE(Type(*emulator, keys));
      int waiting = 0;
      while (ioctl(fd, FIONREAD, &waiting) == 0 && waiting < static_cast<int>(keys.size()) &&
             SteadyClock::now() < until)
        session::Pump(*emulator->client, Millis{10});
      close(fd);
      ASSERT_EQ(waiting, static_cast<int>(keys.size())) << "the keys did not reach the window";
    }
    std::fclose(std::fopen((folder + "/go").c_str(), "w"));
  }

  virtual std::string_view AfterTheGame() const { return ""; }

  std::vector<std::string> Picture(const std::vector<std::string>& area) const {
    return Centred(area, GetParam().columns, GetParam().rows);
  }

  std::string folder;
  std::unique_ptr<Emulator> emulator;
};

TEST_P(GameInEmulator, FirstRoundWithoutKeysThenASecondAfterYes) {
  ASSERT_NO_FATAL_FAILURE(StartWith(""));
  ASSERT_TRUE(WaitForPicture(*emulator, Picture(e2e::FirstRoundAtPrompt()), promptText));
  ASSERT_TRUE(Type(*emulator, "y"));
  ASSERT_TRUE(WaitForGone(*emulator, promptText)) << "no new round after \"y\"";
  ASSERT_TRUE(WaitForPicture(*emulator, Picture(e2e::SecondRoundAtPrompt()), promptText));
  EXPECT_TRUE(TypeLast(*emulator, "n")) << "the game did not end on \"n\"";
}

// Keys typed before the start steer one frame each: the ship moves through the trail and
// the rocks, over the row it leaves and back.
TEST_P(GameInEmulator, SteeringBurst) {
  const std::vector<std::string> keys{"4", "4", "4", "x", "6", "6", "6", "6", "6", "6", "6"};
  std::string typed;
  for (const std::string& key : keys) typed += key;
  ASSERT_NO_FATAL_FAILURE(StartWith(typed));
  const std::vector<std::string> steered = e2e::FirstRoundAtPrompt(keys);
  ASSERT_NE(steered, e2e::FirstRoundAtPrompt()) << "the keys do not change the round";
  ASSERT_TRUE(WaitForPicture(*emulator, Picture(steered), promptText));
  EXPECT_TRUE(TypeLast(*emulator, "n")) << "the game did not end on \"n\"";
}

INSTANTIATE_TEST_SUITE_P(Table, GameInEmulator, testing::ValuesIn(Cases()), CaseName);

class ShellAfterGame : public GameInEmulator {
 protected:
  std::string_view AfterTheGame() const override { return shellLine; }
};

// Types without an alternate screen, where the game's last picture stays on the terminal.
std::vector<Case> PlainScreenCases() {
  std::vector<Case> cases;
  for (const Kind emulator : {Kind::tmux, Kind::screen, Kind::xterm})
    for (const char* term : {"vt100", "vt220", "linux"})
      for (const auto& [columns, rows] : {std::pair{40, 25}, {83, 31}})
        cases.push_back({emulator, term, columns, rows});
  return cases;
}

// The shell's next line goes below the picture, on a line of its own, and its cursor on the
// line after: where that passes the terminal's last row, the picture rises to make room.
TEST_P(ShellAfterGame, WritesBelowThePictureLeftOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartWith(""));
  std::vector<std::string> expected = Picture(e2e::FirstRoundAtPrompt());
  ASSERT_TRUE(WaitForPicture(*emulator, expected, promptText));
  const int rows = GetParam().rows;
  const int areaEnd = (rows - layout::rows) / 2 + layout::rows;
  expected.resize(static_cast<std::size_t>(areaEnd));
  expected.emplace_back(shellLine);
  expected.emplace_back();
  const int risen = std::max(areaEnd + 2 - rows, 0);
  expected.erase(expected.begin(), expected.begin() + risen);
  expected.resize(static_cast<std::size_t>(rows));
  ASSERT_TRUE(Type(*emulator, "n"));
  EXPECT_TRUE(WaitForPicture(*emulator, expected, shellLine));
}

INSTANTIATE_TEST_SUITE_P(Table, ShellAfterGame, testing::ValuesIn(PlainScreenCases()), CaseName);

}  // namespace
}  // namespace emulators
