// Reading the game's 40x25 area off the emulated terminal, waiting for the game's states,
// and the checks every end-to-end test makes of how the program left the terminal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/layout.hpp"
#include "harness/session/pty_session.hpp"

namespace e2e {
using namespace session;

constexpr int gameRows = layout::rows;
constexpr int gameColumns = layout::columns;
// Where the replay prompt stands once its line end has scrolled the picture up.
constexpr int promptRow = 23;
constexpr int scoreRow = layout::bottomRow;
constexpr std::string_view promptText = "Play again? (y/n) ";
// Keys as the terminal sends them.
constexpr std::string_view breakKey = "\x1c";  // Ctrl+\, the break request
constexpr std::string_view ctrlC = "\x03";
constexpr std::string_view ctrlZ = "\x1a";

// The top-left cell of the game's area, rows and columns from 0.
struct Area {
  int top = 0;
  int left = 0;
};

// The area centred in the terminal, an odd cell left over going below and right.
Area CentredArea(const Screen& screen);
// The area that shows the score line "Score:" on its row 25; none when no row shows it.
std::optional<Area> FindArea(const Screen& screen);
// A row of the game's area, row 1 to 25, as UTF-8.
std::string GameRow(const Screen& screen, int row, Area area = {});

// Until a row of the game's area starts with text.
bool WaitForGameRow(Session& session, int row, std::string_view text, Area area = {},
                    Millis deadline = defaultDeadline);
// Until the round is under way: two frames counted.
bool WaitForPlay(Session& session, Area area = {});
bool WaitForPrompt(Session& session, Area area = {});
// Until the game's area shows exactly these rows; the failure names the rows that differ.
testing::AssertionResult WaitForRows(Session& session, const std::vector<std::string>& rows,
                                     Area area = {}, Millis deadline = defaultDeadline);

// Modes as found, alternate screen left, cursor shown, keypad modes off.
testing::AssertionResult TerminalGivenBack(const Session& session);
testing::AssertionResult ExitedWith(const Session& session, int code);
testing::AssertionResult DiedOf(const Session& session, int signal);
// Answers the prompt with "n": the game ends with status 0 and gives the terminal back.
testing::AssertionResult EndsOnN(Session& session, Millis deadline = defaultDeadline);

}  // namespace e2e
