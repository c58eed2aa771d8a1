// Starting the game: the terminal it sets up when it can show the game, the notice of one too
// small for it, and the run-time error 5 report when it cannot.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/notice/notice.hpp"
#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

// Each test runs the program in a session of its own and judges it from outside, by the emulated
// screen, the terminal's modes, standard error and the exit status. The refusal and notice tests
// share ExpectReport, which holds what an error 5 exit must look like. The notice tests first wait
// until the whole screen equals NoticeScreen, so their keys, signals and resizes come only once
// the notice is up. The tests that reach the game wait for play or for its prompt instead, then
// compare cells or whole rows. Small structs carry the sizes, terminal types and keys that vary
// between runs.
constexpr std::string_view report = "Error 5 at pgm-ctr: 1";

struct Refusal {
  const char* name;
  int columns;
  int rows;
  // No value means TERM is not set at all; the failure message then prints "(unset)".
  std::optional<std::string> term;
  Stream input;
  Stream output;
  bool escapesAllowed;  // whether the terminal type lets the program write any
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case is printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class E2eRefusal : public testing::TestWithParam<Refusal> {};

// For a blank or empty text find_last_not_of gives npos, and npos + 1 wraps round to 0, so
// everything is erased. For "ab  " it gives 1 and the erase starts at 2, leaving "ab".
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Error 5 reported on the terminal as it was found, with one plain line on standard error.
void ExpectReport(Session& session, Stream output, bool escapesAllowed,
                  const std::optional<std::string>& term) {
  EXPECT_TRUE(ExitedWith(session, 1));
  // An empty difference means the modes are the same as those recorded before the program ran.
  EXPECT_EQ(ModeDifference(session.before, Modes(session)), "");
  // One plain line on standard error says why.
  const std::string& why = session.errorText;
  // The first line end must also be the last character, which allows exactly one line: "a\nb\n"
  // fails because its first line end is at 1 and not at 3. The size check turns down a lone line
  // end.
  EXPECT_TRUE(why.size() > 1 && why.back() == '\n' && why.find('\n') == why.size() - 1) << why;
  EXPECT_EQ(why.find('\x1b'), std::string::npos) << why;

  if (output == Stream::pipe) {
    EXPECT_EQ(session.output, "") << "the terminal got output although standard output is a pipe";
    const std::string& out = session.pipedOutput;
    // Line ends before the report are passed over, so "\r\n" ahead of it is accepted. When there
    // is nothing but line ends the search gives npos, which substr would answer with an exception,
    // so the size is used and the comparison fails with an empty text.
    EXPECT_EQ(out.substr(out.find_first_not_of("\r\n") == std::string::npos
                             ? out.size()
                             : out.find_first_not_of("\r\n")),
              std::string(report) + "\n")
        << out;
    // The report went into the pipe, so the checks of screen and cursor below have nothing to look
    // at.
    return;
  }
  // The raw output is searched and not the screen, because a sequence the emulator obeys leaves no
  // text behind.
  if (!escapesAllowed) {
    EXPECT_EQ(session.output.find('\x1b'), std::string::npos)
        << "escape sequences written for TERM=" << term.value_or("(unset)");
  }
  int reportRow = -1;
  for (int row = 0; row < session.screen.rows; ++row) {
    // The row must hold the report and nothing else apart from blanks at its end. The loop runs on
    // after a match, so the lowest matching row counts.
    if (TrimRight(RowText(session.screen, row)) == report) reportRow = row;
  }
  // Without a row found the cursor checks mean nothing, as -1 + 1 would accept a cursor on row 0.
  // The assertion leaves only this function; the calling test goes on.
  ASSERT_GE(reportRow, 0) << "no row reads \"" << report << "\":\n" << Situation(session);
  const VTermPos cursor = CursorAt(session.screen);
  EXPECT_EQ(cursor.col, 0) << "the report is not followed by a line end";
  // This holds at the bottom of the screen too: a line end there scrolls the report up one row, so
  // the cursor's row is still the one below it.
  EXPECT_EQ(cursor.row, reportRow + 1) << "the report is not followed by a line end";
}

TEST_P(E2eRefusal, ReportsError5AndLeavesTheTerminalAsFound) {
  const Refusal& refusal = GetParam();
  SessionOptions options;
  options.columns = refusal.columns;
  options.rows = refusal.rows;
  options.term = refusal.term;
  options.input = refusal.input;
  options.output = refusal.output;
  const auto session = Start(options);
  // Start may give no session, and the lines below dereference it, so the test has to stop here.
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  // The "ever" flags remember a switch that was undone before the exit, which the state at the end
  // would not show.
  EXPECT_FALSE(session->screen.modes->altScreenEver);
  EXPECT_FALSE(session->screen.modes->cursorHiddenEver);
  ExpectReport(*session, refusal.output, refusal.escapesAllowed, refusal.term);
}

// All cases use 40x25, which is large enough, so the size is never the cause. The escapesAllowed
// of OutputNotATerminal has no effect, since ExpectReport returns before it looks at it.
INSTANTIATE_TEST_SUITE_P(Refusals, E2eRefusal,
                         testing::Values(Refusal{"DumbTerminal", 40, 25, "dumb", Stream::terminal,
                                                 Stream::terminal, false},
                                         Refusal{"TermUnset", 40, 25, std::nullopt,
                                                 Stream::terminal, Stream::terminal, false},
                                         Refusal{"UnknownTerm", 40, 25, "no-such-terminal",
                                                 Stream::terminal, Stream::terminal, false},
                                         Refusal{"OutputNotATerminal", 40, 25, "xterm-256color",
                                                 Stream::terminal, Stream::pipe, false},
                                         Refusal{"InputNotATerminal", 40, 25, "xterm-256color",
                                                 Stream::devNull, Stream::terminal, true}),
                         [](const testing::TestParamInfo<Refusal>& info) {
                           // The name becomes the last part of the test's name, so it must be
                           // unique in the suite and made of letters and digits.
                           return std::string(info.param.name);
                         });

// The notice of a terminal too small for the game, as the game's own layout has it; no
// display is set, so the window is not offered.
std::vector<std::string> NoticeScreen(int columns, int rows) {
  // The size goes in as rows first, the other way round from this function's parameters.
  return NoticeRows({rows, columns}, {true, false});
}

// Compares the whole screen, not just the game's area. Only the shown rows are trimmed, so an
// expected row with blanks at its end would never match.
bool WaitForScreen(Session& session, const std::vector<std::string>& rows) {
  const auto until = SteadyClock::now() + defaultDeadline;
  for (;;) {
    // The row count is compared first; if it differs, the loop below is skipped and never indexes
    // past the end of the expected rows.
    bool same = static_cast<int>(rows.size()) == session.screen.rows;
    for (int row = 0; same && row < session.screen.rows; ++row)
      same = TrimRight(RowText(session.screen, row)) == rows[static_cast<std::size_t>(row)];
    if (same) return true;
    // This comes after the comparison, so a screen that is already right counts even when the
    // program has ended or the time is up.
    if (session.exited || SteadyClock::now() >= until) return false;
    Pump(session, Millis{20});
  }
}

struct Leaving {
  const char* name;
  int columns;
  int rows;
  std::string_view key;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class E2eNotice : public testing::TestWithParam<Leaving> {};

// A terminal too small for the game waits at the notice; leaving it is the error 5 of a
// display the game cannot show, with the reason on standard error.
TEST_P(E2eNotice, LeavingReportsError5AndLeavesTheTerminalAsFound) {
  const Leaving& leaving = GetParam();
  SessionOptions options;
  options.columns = leaving.columns;
  options.rows = leaving.rows;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForScreen(*session, NoticeScreen(leaving.columns, leaving.rows)))
      << Situation(*session);
  ASSERT_TRUE(Send(*session, leaving.key));
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  // Escape sequences are allowed here, because the notice was drawn on the terminal before the
  // report.
  ExpectReport(*session, Stream::terminal, true, options.term);
  const std::string size = std::to_string(leaving.columns) + "x" + std::to_string(leaving.rows);
  EXPECT_NE(session->errorText.find("this one is " + size), std::string::npos)
      << session->errorText;
}

// 39x25 and 40x24 each miss the game's size by one in a single direction, so each limit is tested
// alone; 30x20 is too small in both.
INSTANTIATE_TEST_SUITE_P(Keys, E2eNotice,
                         testing::Values(Leaving{"TooSmallQ", 30, 20, "q"},
                                         Leaving{"OneColumnShortEscape", 39, 25, "\x1b"},
                                         Leaving{"OneRowShortCtrlC", 40, 24, ctrlC},
                                         Leaving{"OneRowShortBreak", 40, 24, breakKey}),
                         [](const testing::TestParamInfo<Leaving>& info) {
                           return std::string(info.param.name);
                         });

// The notice is a job like the game: suspended, it gives the terminal back, and shows
// again once continued.
TEST(E2eNoticeSuspend, GivesTheTerminalBackWhileStoppedAndShowsAgain) {
  SessionOptions options;
  // Only the height is set. The expected notice is gameColumns wide, so the test relies on that
  // being the default width of a session.
  options.rows = gameRows - 1;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForScreen(*session, NoticeScreen(gameColumns, gameRows - 1)))
      << Situation(*session);
  ASSERT_TRUE(Send(*session, ctrlZ));
  ASSERT_TRUE(WaitForStop(*session)) << Situation(*session);
  // Checked before SIGCONT is sent, because the program takes the terminal again as soon as it
  // runs on.
  EXPECT_TRUE(TerminalGivenBack(*session)) << "while stopped";
  SendSignal(*session, SIGCONT);
  ASSERT_TRUE(WaitForScreen(*session, NoticeScreen(gameColumns, gameRows - 1)))
      << "no notice after resuming:\n"
      << Situation(*session);
  ASSERT_TRUE(Send(*session, "q"));
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  ExpectReport(*session, Stream::terminal, true, options.term);
}

// The read() calls the process has made, from /proc/<pid>/io.
long Reads(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string name; io >> name;) {
    long value = 0;
    io >> value;
    if (name == "syscr:") return value;
  }
  return -1;
}

struct Growth {
  int columns;
  int rows;  // one row short at the start
};

void PrintTo(const Growth& growth, std::ostream* out) {
  *out << growth.columns << "x" << growth.rows;
}

class E2eNoticeResize : public testing::TestWithParam<Growth> {};

// The notice follows every size; once the terminal fits, the game plays as from one that
// fitted, without the keys typed at the notice.
TEST_P(E2eNoticeResize, RedrawsOnEveryResizeThenPlaysOnceItFits) {
  const Growth& growth = GetParam();
  SessionOptions options;
  options.columns = growth.columns;
  options.rows = growth.rows;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForScreen(*session, NoticeScreen(growth.columns, growth.rows)))
      << Situation(*session);
  // The notice reads a key a byte at a time: five reads take the five keys.
  const long reads = Reads(session->pid);
  ASSERT_TRUE(Send(*session, "4444y"));
  const auto until = SteadyClock::now() + defaultDeadline;
  while (Reads(session->pid) < reads + 5 && SteadyClock::now() < until) Pump(*session, Millis{20});
  // A key still waiting would reach the game as type-ahead, and a "4" would steer the ship.
  ASSERT_EQ(KeysWaiting(*session), 0) << "the notice did not take the keys";
  // 39x30 is high enough but one column short, so the notice must stay there as well.
  for (const auto& [columns, rows] : {std::pair{20, 5}, {1, 1}, {39, 30}}) {
    Resize(*session, columns, rows);
    EXPECT_TRUE(WaitForScreen(*session, NoticeScreen(columns, rows)))
        << columns << "x" << rows << "\n"
        << Situation(*session);
  }
  // One more row makes 24 into 25, the smallest height that fits.
  Resize(*session, growth.columns, growth.rows + 1);
  ASSERT_TRUE(WaitForPrompt(*session, CentredArea(session->screen))) << Situation(*session);
  // The expected round is the one without keys, so a "4" carried over from the notice would show
  // up as a difference.
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt(), CentredArea(session->screen)));
  EXPECT_TRUE(EndsOnN(*session));
}

INSTANTIATE_TEST_SUITE_P(Sizes, E2eNoticeResize, testing::Values(Growth{40, 24}, Growth{80, 24}),
                         [](const testing::TestParamInfo<Growth>& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

constexpr Rgb black{0, 0, 0};

// Takes any even grey from 0xC0 up, as terminals differ in how bright their white is: 192, 192,
// 192 passes and 192, 192, 191 does not.
bool IsWhite(Rgb colour) {
  return colour.red == colour.green && colour.green == colour.blue && colour.red >= 0xC0;
}

// Printing terminals' types exist, but terminfo will not set one up for a screen: the reason
// is that the type cannot place the cursor, as for any type without cursor addressing.
TEST(E2eStart, HardCopyTypesCannotPlaceTheCursor) {
  std::string folder = (std::filesystem::temp_directory_path() / "mirval-printers-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so folder names the new directory from
  // here on.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before tic reads it. Neither entry has cup, the capability that places the cursor.
  std::ofstream(folder + "/printers.src")
      << "lpr|printer|line printer,\n\thc, os, cols#132, lines#66,\n"
         "\tbel=^G, cr=\\r, cub1=^H, cud1=\\n, ff=^L, ind=\\n,\n"
         "tty33|tty35|model 33 teletype,\n\thc, os, xon, cols#72,\n"
         "\tbel=^G, cr=\\r, cud1=\\n, ind=\\n,\n";
  ASSERT_EQ(std::system(("tic -o " + folder + " " + folder + "/printers.src").c_str()), 0);
  for (const char* type : {"lpr", "tty33"}) {
    SCOPED_TRACE(type);
    SessionOptions options;
    options.term = type;
    // TERMINFO makes the terminfo library look in this folder, where tic put the two types.
    options.environment = {"TERMINFO=" + folder};
    const auto session = Start(options);
    ASSERT_TRUE(session);
    ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
    EXPECT_TRUE(ExitedWith(*session, 1));
    EXPECT_EQ(session->errorText, std::string("mirvaldoskenth: terminal type '") + type +
                                      "' cannot place the cursor\n");
  }
  std::filesystem::remove_all(folder);
}

TEST(E2eStart, SetsUpTheTerminalWhiteOnBlack) {
  const auto session = Start({});
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  EXPECT_TRUE(session->screen.modes->altScreen);
  EXPECT_FALSE(session->screen.modes->cursorVisible);
  EXPECT_TRUE(KeypadAfter(session->output).cursorKeys);
  EXPECT_TRUE(KeypadAfter(session->output).keypad);
  // Here a difference is wanted: unchanged modes would mean the game never set its own.
  EXPECT_NE(ModeDifference(session->before, Modes(*session)), "")
      << "the terminal was left in its cooked modes";
  for (int row = 0; row < gameRows; ++row) {
    for (int column = 0; column < gameColumns; ++column) {
      const CellLook cell = CellAt(session->screen, row, column);
      EXPECT_EQ(cell.background, black) << "row " << row + 1 << " column " << column + 1;
      // A blank shows no foreground, so its colour is checked only where there is text.
      if (cell.text != " ") {
        EXPECT_TRUE(IsWhite(cell.foreground)) << "row " << row + 1 << " column " << column + 1;
      }
    }
  }
}

struct Size {
  int columns;
  int rows;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class E2eCentred : public testing::TestWithParam<Size> {};

// In a larger terminal the game's area stands in the middle, the rest painted black, and
// every run shows the same rocks as the game's own code.
TEST_P(E2eCentred, FirstRoundStandsInTheMiddle) {
  SessionOptions options;
  options.columns = GetParam().columns;
  options.rows = GetParam().rows;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  // Waits for the prompt anywhere on the screen, since the area's place is not known until
  // FindArea has looked for it.
  ASSERT_TRUE(WaitForText(*session, promptText)) << Situation(*session);
  const std::optional<Area> area = FindArea(session->screen);
  ASSERT_TRUE(area) << Situation(*session);
  const Area centre = CentredArea(session->screen);
  // When the spare rows are odd in number, either middle is accepted: 30 rows leave 5, so top may
  // be 2 or 3. When they are even, the remainder is 0 and only one place is right.
  EXPECT_TRUE(area->top == centre.top || area->top == centre.top + (options.rows - gameRows) % 2)
      << area->top;
  EXPECT_TRUE(area->left == centre.left ||
              area->left == centre.left + (options.columns - gameColumns) % 2)
      << area->left;
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt(), *area));
  for (int row = 0; row < options.rows; ++row) {
    for (int column = 0; column < options.columns; ++column) {
      // The bounds take in the first row and column of the area and leave out the one just past
      // its end.
      const bool inside = row >= area->top && row < area->top + gameRows && column >= area->left &&
                          column < area->left + gameColumns;
      if (inside) continue;
      const CellLook cell = CellAt(session->screen, row, column);
      EXPECT_EQ(cell.text, " ") << "row " << row << " column " << column;
      EXPECT_EQ(cell.background, black) << "row " << row << " column " << column;
    }
  }
  EXPECT_TRUE(EndsOnN(*session));
}

INSTANTIATE_TEST_SUITE_P(Sizes, E2eCentred,
                         testing::Values(Size{80, 30}, Size{41, 26}, Size{100, 50}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

}  // namespace
}  // namespace e2e
