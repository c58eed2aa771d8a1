// The Windows program under wine, in wine's own console in a tmux pane, held against the
// game's own code run in-process: the rounds, steering, the break key, the exit statuses and
// the notice of a console too small.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/layout.hpp"
#include "harness/emulators/emulator.hpp"
#include "harness/scripted/first_round.hpp"
#include "harness/session/pty_session.hpp"
#include "platform/common/glyphs.hpp"
#include "platform/notice/notice.hpp"
#include "tests/emulators/picture.hpp"

namespace emulators {
namespace {

using session::Millis;
using session::SteadyClock;

constexpr std::string_view promptText = "Play again? (y/n)";
// Wine's first start in a new prefix can take most of a minute on a loaded machine.
constexpr Millis endDeadline{120000};

// The rows of the screen as a console shows them, the game's area at its top left.
std::vector<std::string> Rows(const Cells& screen) {
  std::vector<std::string> rows;
  for (const auto& cells : screen) {
    std::string row;
    for (const std::uint8_t code : cells) row += GlyphUtf8(code);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

bool Shows(const std::vector<std::string>& rows, std::string_view text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

class WindowsProgram : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(MIRVAL_WINDOWS_EXE))
      GTEST_SKIP() << MIRVAL_WINDOWS_EXE << " is not built: build the windows preset first";
    folder = (std::filesystem::temp_directory_path() / "mirval-windows-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
  }
  void TearDown() override {
    emulator.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  // The program in a pane of this size; its exit status goes to a file, and the pane stays.
  // Wine's console leaves the terminal's signal characters on, where Ctrl-C and Ctrl+\ would
  // signal wine itself rather than reach the console as keys, as they do on Windows.
  void Start(int columns, int rows) {
    const std::string command =
        "stty -isig; env LANG=C.UTF-8 WINEDEBUG=-all WINEPREFIX=" + Quoted(MIRVAL_WINE_PREFIX) +
        " wine " + Quoted(MIRVAL_WINDOWS_EXE) + "; echo $? >" + Quoted(folder + "/status") +
        "; exec sleep 600";
    std::string why;
    emulator = Launch(Kind::tmux, columns, rows, command, why);
    ASSERT_TRUE(emulator) << why;
  }

  // Until the pane shows the text somewhere.
  bool AwaitText(std::string_view text) {
    const auto until = SteadyClock::now() + endDeadline;
    while (SteadyClock::now() < until) {
      if (Shows(WindowText(*emulator), text)) return true;
      session::Pump(*emulator->client, Millis{20});
    }
    return false;
  }

  // The program's exit status once it has ended; empty when it did not end.
  std::string AwaitStatus() {
    const auto until = SteadyClock::now() + endDeadline;
    const std::string file = folder + "/status";
    while (SteadyClock::now() < until) {
      if (FILE* in = std::fopen(file.c_str(), "r")) {
        std::string status;
        for (int c; (c = std::fgetc(in)) != EOF;) status += static_cast<char>(c);
        std::fclose(in);
        if (!status.empty() && status.back() == '\n') {
          status.pop_back();
          return status;
        }
      }
      session::Pump(*emulator->client, Millis{20});
    }
    return {};
  }

  std::string folder;
  std::unique_ptr<Emulator> emulator;
};

// The keys typed with the "y" wait in the console, and the second round takes one a frame.
TEST_F(WindowsProgram, FirstRoundThenASecondSteeredByKeysThenNo) {
  ASSERT_NO_FATAL_FAILURE(Start(layout::columns, layout::rows));
  ASSERT_TRUE(WaitForPicture(*emulator, Rows(FirstRoundCells()), promptText));
  const std::vector<std::string> keys{"4", "4", "4", "x", "6", "6", "6", "6", "6", "6", "6"};
  const std::vector<std::string> steered = Rows(SecondRoundCells(keys));
  ASSERT_NE(steered, Rows(SecondRoundCells())) << "the keys do not change the round";
  std::string typed = "y";
  for (const std::string& key : keys) typed += key;
  ASSERT_TRUE(Type(*emulator, typed));
  ASSERT_TRUE(WaitForGone(*emulator, promptText)) << "no new round after \"y\"";
  ASSERT_TRUE(WaitForPicture(*emulator, steered, promptText));
  ASSERT_TRUE(Type(*emulator, "n"));
  EXPECT_EQ(AwaitStatus(), "0");
}

// Ctrl+\ is the break request: the game ends at once, in the middle of the round, with
// status 0, and no prompt is ever shown.
TEST_F(WindowsProgram, TheBreakKeyEndsTheGameAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start(layout::columns, layout::rows));
  ASSERT_TRUE(AwaitText("Score:")) << "the round did not start";
  ASSERT_TRUE(Type(*emulator, "\x1c"));
  EXPECT_EQ(AwaitStatus(), "0");
  EXPECT_FALSE(Shows(WindowText(*emulator), promptText));
}

// A console too small shows the notice, laid out as the terminal's is for the same size,
// and q leaves with the status of a display the game cannot show. (Wine's console in a
// terminal narrower than the game takes no keys at all: the console here lacks a row.)
TEST_F(WindowsProgram, AConsoleTooSmallShowsTheNotice) {
  constexpr int columns = 50;
  constexpr int rows = 24;
  ASSERT_NO_FATAL_FAILURE(Start(columns, rows));
  const std::vector<std::string> notice = NoticeRows(TerminalSize{rows, columns}, {true, false});
  ASSERT_TRUE(WaitForPicture(*emulator, notice, "40x25"));
  ASSERT_TRUE(Type(*emulator, "q"));
  EXPECT_EQ(AwaitStatus(), "1");
}

}  // namespace
}  // namespace emulators
