// Midnight: the clock of ticks since local midnight falls back to 0 in the middle of a round;
// the frame waits must still end, and the round must play out as any other.
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/game_checks.hpp"
#include "tests/e2e/game_model.hpp"

namespace e2e {
using namespace session;
namespace {

// Two seconds before midnight; the first round takes about three.
SessionOptions BeforeMidnight(const std::string& faketime) {
  SessionOptions options;
  options.preload = faketime;
  options.fakeTime = "@2024-03-09 23:59:58";
  options.timeZone = "UTC";
  return options;
}

std::string Maps(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::ostringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST(E2eMidnight, FirstRoundAcrossMidnightEndsAsAnyOther) {
  const std::string faketime = MIRVAL_FAKETIME_LIBRARY;
  ASSERT_FALSE(faketime.empty() || access(faketime.c_str(), R_OK) != 0)
      << "libfaketime is needed (Debian package libfaketime)";

  // The faked clock as any program sees it, so a game that passes does so near midnight.
  SessionOptions clock = BeforeMidnight(faketime);
  clock.program = "/bin/date";
  clock.arguments = {"+%H:%M:%S"};
  const auto date = Start(clock);
  ASSERT_TRUE(date);
  ASSERT_TRUE(WaitForExit(*date));
  ASSERT_TRUE(RowText(date->screen, 0).starts_with("23:59:5")) << Situation(*date);

  const auto session = Start(BeforeMidnight(faketime));
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_NE(Maps(session->pid).find("libfaketime"), std::string::npos)
      << "the faked clock is not loaded";
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(WaitForRows(*session, FirstRoundAtPrompt()));
  EXPECT_TRUE(EndsOnN(*session));
}

}  // namespace
}  // namespace e2e
