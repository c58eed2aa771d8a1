// A terminal one row short that grows when the game asks: the terminal here answers the
// window-size request as an emulator that knows it does, and the game gives the terminal
// its own size back however it ends, except after a hang-up or a resize by the player.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

constexpr std::string_view growRequest = "\x1b[8;25;40t";
constexpr std::string_view sizeBack = "\x1b[8;24;40t";

enum class End { onN, breakRequest, terminate, crash, hangUp, resizedSince };

struct Ending {
  const char* name;
  End end;
  bool givesSizeBack;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class E2eGrowth : public testing::TestWithParam<Ending> {};

// Answers the request as soon as it comes, as a terminal that knows it does.
bool GrowOnRequest(Session& session) {
  const auto until = SteadyClock::now() + defaultDeadline;
  while (session.output.find(growRequest) == std::string::npos) {
    if (session.exited || SteadyClock::now() >= until) return false;
    Pump(session, Millis{1});
  }
  Resize(session, gameColumns, gameRows);
  return true;
}

TEST_P(E2eGrowth, GivesTheTerminalItsSizeBackAtTheEnd) {
  const Ending& ending = GetParam();
  SessionOptions options;
  options.rows = gameRows - 1;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(GrowOnRequest(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  EXPECT_EQ(session->output.find(sizeBack), std::string::npos) << "the size given back early";
  switch (ending.end) {
    case End::onN:
      ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
      EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
      EXPECT_TRUE(EndsOnN(*session));
      break;
    case End::breakRequest:
      ASSERT_TRUE(Send(*session, breakKey));
      ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
      EXPECT_TRUE(ExitedWith(*session, 0));
      break;
    case End::terminate:
    case End::crash:
    case End::hangUp: {
      const int signal = ending.end == End::terminate ? SIGTERM
                         : ending.end == End::crash   ? SIGSEGV
                                                      : SIGHUP;
      SendSignal(*session, signal);
      ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
      EXPECT_TRUE(DiedOf(*session, signal));
      break;
    }
    case End::resizedSince:
      Resize(*session, 50, 30);
      ASSERT_TRUE(WaitForPrompt(*session, CentredArea(session->screen))) << Situation(*session);
      EXPECT_TRUE(EndsOnN(*session));
      break;
  }
  EXPECT_TRUE(TerminalGivenBack(*session));
  const std::size_t back = session->output.find(sizeBack);
  if (ending.givesSizeBack) {
    ASSERT_NE(back, std::string::npos) << "the terminal did not get its size back";
    EXPECT_EQ(session->output.find(sizeBack, back + 1), std::string::npos) << "given back twice";
  } else {
    EXPECT_EQ(back, std::string::npos) << "the size given back where it should not be";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, E2eGrowth,
    testing::Values(Ending{"OnN", End::onN, true}, Ending{"BreakRequest", End::breakRequest, true},
                    Ending{"Terminated", End::terminate, true}, Ending{"Crashed", End::crash, true},
                    Ending{"HungUp", End::hangUp, false},
                    Ending{"ResizedByThePlayer", End::resizedSince, false}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
