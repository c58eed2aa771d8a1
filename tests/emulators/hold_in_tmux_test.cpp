// A tmux window made too small in play: the notice shows in tmux's own picture while the game
// is held, and once the window fits again the round goes on and ends as one never held does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/emulators/emulator.hpp"
#include "harness/session/pty_session.hpp"
#include "platform/notice/notice.hpp"
#include "tests/e2e/game_model.hpp"
#include "tests/emulators/picture.hpp"

namespace emulators {
namespace {

using session::Millis;

constexpr int columns = 40;
constexpr int rows = 25;
constexpr TerminalSize small{rows - 3, columns - 4};
constexpr std::string_view promptText = "Play again? (y/n)";
// Longer than what is left of the first round once it is under way.
constexpr Millis heldFor{3000};

// Until the window's row of this number, from 1, starts with the text; the rows last read.
std::vector<std::string> AwaitRow(Emulator& emulator, std::size_t row, std::string_view text) {
  const auto until = session::SteadyClock::now() + session::defaultDeadline;
  std::vector<std::string> shown;
  while (session::SteadyClock::now() < until) {
    shown = WindowText(emulator);
    if (shown.size() >= row && shown[row - 1].starts_with(text)) return shown;
    session::Pump(*emulator.client, Millis{20});
  }
  return {};
}

TEST(HoldInTmux, TheNoticeHoldsTheRoundUntilTheWindowFits) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("mirval-hold-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(folder);
  const std::string status = folder + "/status";
  std::string why;
  auto emulator = Launch(
      Kind::tmux, columns, rows,
      "env TERM=tmux-256color " + Quoted(session::GamePath()) + "; echo $? >" + Quoted(status),
      why);
  ASSERT_TRUE(emulator) << why;
  ASSERT_FALSE(AwaitRow(*emulator, rows, "Score: 2").empty()) << "the round did not start";

  Resize(*emulator, small.columns, small.rows);
  ASSERT_TRUE(WaitForPicture(*emulator, NoticeRows(small, {}), "Enlarge"));
  for (const auto until = session::SteadyClock::now() + heldFor;
       session::SteadyClock::now() < until;)
    session::Pump(*emulator->client, Millis{100});

  Resize(*emulator, columns, rows);
  const std::vector<std::string> back = AwaitRow(*emulator, rows, "Score:");
  ASSERT_FALSE(back.empty()) << "no picture once the window fits";
  EXPECT_FALSE(back[22].starts_with(promptText)) << "the round was played unseen";
  EXPECT_TRUE(
      WaitForPicture(*emulator, Centred(e2e::FirstRoundAtPrompt(), columns, rows), promptText));
  EXPECT_TRUE(TypeLast(*emulator, "n")) << "the game did not end on \"n\"";
  std::ifstream noted(status);
  std::string code;
  std::getline(noted, code);
  EXPECT_EQ(code, "0");
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace emulators
