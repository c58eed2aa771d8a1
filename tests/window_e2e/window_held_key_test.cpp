// A key held down in the real window repeats at the PC's pace, whatever the desktop's own
// repeat: "6" held for 1.5 s gives the press and about a dozen repeats, one a frame, so the
// ship goes on steering right after the key is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "harness/desktop/desktop.hpp"
#include "tests/window_e2e/game_in_window.hpp"

namespace {

constexpr int shipRow = 12;
constexpr int startColumn = 13;
constexpr desktop::Millis held{1500};

// The ship's column on its row, 0 when it is not there (after the crash).
int ShipColumn(const Cells& cells) {
  const std::string row = desktop::RowText(cells, shipRow);
  const std::size_t at = row.find('v');
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

using HeldKey = GameInWindow;

TEST_F(HeldKey, RepeatsAtThePcsPaceAndEachRepeatSteers) {
  Cells seen{};
  ASSERT_TRUE(desktop::WaitForRow(server, window, 25, "Score: ", seen));
  ASSERT_EQ(ShipColumn(seen), startColumn);

  std::thread holding([&] { desktop::Hold(server, window, "6", held); });
  // The keys are taken one a frame, so the ship goes on moving for a while after the key-up.
  int furthest = startColumn;
  const auto until = std::chrono::steady_clock::now() + held + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < until) {
    furthest = std::max(furthest, ShipColumn(desktop::ShownCells(server, window)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  holding.join();
  // Without the repeat, the press alone steers one column; with it, the repeats due after
  // 500 ms at 10.9 a second steer a column each, until the round crashes.
  EXPECT_GE(furthest, startColumn + 5) << "the held key did not repeat";
}

}  // namespace
