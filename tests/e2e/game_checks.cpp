// The game's area on the emulated terminal, the waits for its states, and the end checks.
#include "tests/e2e/game_checks.hpp"

#include <sys/wait.h>

namespace e2e {
using namespace session;
namespace {

// Finds the game's area on the emulated screen, waits for it to show an expected state, and judges
// how the program ended. The waits compare first, then give up at the deadline or once the program
// has exited, and otherwise pump for the time left. Rows of the game count from 1 and those of the
// screen from 0; GameRow converts between them. An empty difference means equal, and the expected
// rows must number at least gameRows.
std::string RowsDifference(const Screen& screen, const std::vector<std::string>& rows, Area area) {
  std::string difference;
  for (int row = 1; row <= gameRows; ++row) {
    const std::string shown = GameRow(screen, row, area);
    if (shown != rows[static_cast<std::size_t>(row - 1)]) {
      difference += "row " + std::to_string(row) + ": shown    |" + shown + "|\n" +
                    std::string(5 + std::to_string(row).size(), ' ') + "expected |" +
                    rows[static_cast<std::size_t>(row - 1)] + "|\n";
    }
  }
  return difference;
}

}  // namespace

// The division drops a half, so an odd spare row goes below: 30 rows and 80 columns give top 2 and
// left 20.
Area CentredArea(const Screen& screen) {
  return {(screen.rows - gameRows) / 2, (screen.columns - gameColumns) / 2};
}

// Looks for the score line, the area's bottom row, and works back to the top: found on row 27, it
// gives 3. The loop bounds keep the whole area on the screen. The first match from the top wins,
// and there is none until a score is shown.
std::optional<Area> FindArea(const Screen& screen) {
  for (int row = gameRows - 1; row < screen.rows; ++row) {
    for (int column = 0; column + gameColumns <= screen.columns; ++column) {
      if (RowText(screen, row, column, 6) == "Score:") return Area{row - (gameRows - 1), column};
    }
  }
  return std::nullopt;
}

std::string GameRow(const Screen& screen, int row, Area area) {
  return RowText(screen, area.top + row - 1, area.left, gameColumns);
}

bool WaitForGameRow(Session& session, int row, std::string_view text, Area area, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  for (;;) {
    if (GameRow(session.screen, row, area).starts_with(text)) return true;
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    if (left.count() <= 0 || session.exited) return false;
    // Only the time still left is passed on, so repeated turns do not stretch the deadline.
    Pump(session, left);
  }
}

bool WaitForPlay(Session& session, Area area) {
  // The blank after the 2 keeps scores such as 20 from matching.
  return WaitForGameRow(session, scoreRow, "Score: 2 ", area);
}

bool WaitForPrompt(Session& session, Area area) {
  return WaitForGameRow(session, promptRow, promptText, area);
}

testing::AssertionResult WaitForRows(Session& session, const std::vector<std::string>& rows,
                                     Area area, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  for (;;) {
    const std::string difference = RowsDifference(session.screen, rows, area);
    if (difference.empty()) return testing::AssertionSuccess();
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    if (left.count() <= 0 || session.exited) {
      return testing::AssertionFailure() << "the game's area differs from the in-process game:\n"
                                         << difference << Situation(session);
    }
    Pump(session, left);
  }
}

// Collects every fault before failing, so one run names all that was left changed.
testing::AssertionResult TerminalGivenBack(const Session& session) {
  std::string faults;
  const std::string modes = ModeDifference(session.before, Modes(session));
  if (!modes.empty()) faults += "terminal modes differ from those found: " + modes + "\n";
  if (session.screen.modes->altScreen) faults += "still on the alternate screen\n";
  if (!session.screen.modes->cursorVisible) faults += "cursor still hidden\n";
  const KeypadModes keypad = KeypadAfter(session.output);
  if (keypad.cursorKeys) faults += "cursor keys left in application mode (ESC [ ? 1 h)\n";
  if (keypad.keypad) faults += "keypad left in application mode (ESC =)\n";
  if (faults.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << faults;
}

testing::AssertionResult ExitedWith(const Session& session, int code) {
  if (!session.exited) return testing::AssertionFailure() << "the program has not ended";
  // WEXITSTATUS has a meaning only after WIFEXITED, so a death by signal fails for any code.
  if (WIFEXITED(session.status) && WEXITSTATUS(session.status) == code)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "the program " << DescribeStatus(session.status) << ", expected exit status " << code
         << "; stderr: " << session.errorText;
}

testing::AssertionResult DiedOf(const Session& session, int signal) {
  if (!session.exited) return testing::AssertionFailure() << "the program has not ended";
  // A program that catches the signal and then exits by itself does not count, whatever its
  // status.
  if (WIFSIGNALED(session.status) && WTERMSIG(session.status) == signal)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "the program " << DescribeStatus(session.status) << ", expected death by signal "
         << signal << "; stderr: " << session.errorText;
}

// The game must be at its prompt when this is called. The exit status is judged before the
// terminal, so a wrong status is what gets reported if both are wrong.
testing::AssertionResult EndsOnN(Session& session, Millis deadline) {
  if (!Send(session, "n")) return testing::AssertionFailure() << "the terminal took no \"n\"";
  if (!WaitForExit(session, deadline))
    return testing::AssertionFailure() << "no end on \"n\"\n" << Situation(session);
  if (auto exited = ExitedWith(session, 0); !exited) return exited;
  return TerminalGivenBack(session);
}

}  // namespace e2e
