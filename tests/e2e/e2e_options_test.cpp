// What the environment and the command line change: NO_COLOR keeps the terminal's own
// colours; --help and --version answer without a game; anything else is refused with
// status 2, the terminal untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

TEST(E2eOptions, NoColorKeepsTheTerminalsOwnColours) {
  SessionOptions options;
  options.environment = {"NO_COLOR=1"};
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForRows(*session, FirstRoundAtPrompt())) << Situation(*session);
  for (int row = 0; row < gameRows; ++row) {
    for (int column = 0; column < gameColumns; ++column) {
      const CellLook cell = CellAt(session->screen, row, column);
      EXPECT_EQ(cell.background, defaultBackground)
          << "row " << row + 1 << " column " << column + 1;
      EXPECT_EQ(cell.foreground, defaultForeground)
          << "row " << row + 1 << " column " << column + 1;
    }
  }
  EXPECT_TRUE(EndsOnN(*session));
}

struct Answer {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* onOutput;  // what standard output shows
  const char* onErrors;  // what standard error shows
  Stream output = Stream::terminal;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class E2eArguments : public testing::TestWithParam<Answer> {};

TEST_P(E2eArguments, AnswerWithoutTouchingTheTerminal) {
  const Answer& answer = GetParam();
  SessionOptions options;
  options.arguments = answer.arguments;
  options.output = answer.output;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(ExitedWith(*session, answer.status));
  EXPECT_NE(session->output.find(answer.onOutput), std::string::npos) << session->output;
  EXPECT_NE(session->errorText.find(answer.onErrors), std::string::npos) << session->errorText;
  EXPECT_EQ(session->output.find('\x1b'), std::string::npos) << "escape sequences written";
  EXPECT_EQ(ModeDifference(session->before, Modes(*session)), "");
}

// The unexpected argument named is the first the game does not take where it stands; an
// answer that cannot be written fails, as the GNU tools' do.
INSTANTIATE_TEST_SUITE_P(
    Arguments, E2eArguments,
    testing::Values(
        Answer{"Help", {"--help"}, 0, "Usage: mirvaldoskenth", ""},
        Answer{"Version", {"--version"}, 0, "mirvaldoskenth 1.", ""},
        Answer{"Unknown",
               {"--fast"},
               2,
               "",
               "unexpected argument '--fast'\nTry 'mirvaldoskenth --help'"},
        Answer{"HelpAfterWindow", {"--window", "--help"}, 2, "", "unexpected argument '--help'\n"},
        Answer{"WordAfterVersion", {"--version", "x"}, 2, "", "unexpected argument 'x'\n"},
        Answer{"HelpIntoAFullDevice",
               {"--help"},
               1,
               "",
               "mirvaldoskenth: write error: No space left on device\n",
               Stream::full},
        Answer{"VersionIntoAFullDevice",
               {"--version"},
               1,
               "",
               "mirvaldoskenth: write error: No space left on device\n",
               Stream::full}),
    [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
