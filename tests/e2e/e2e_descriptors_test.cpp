// The game's standard descriptors as a shell may hand them over: standard output on another
// terminal than standard input, and standard error closed.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/game_checks.hpp"

namespace e2e {
using namespace session;
namespace {

constexpr std::string_view report = "Error 5 at pgm-ctr: 1";
constexpr std::string_view leaveReason = "the game needs a terminal of at least";

// The game started by the shell with a redirection of its own.
SessionOptions Redirected(const std::string& redirection, const std::string& target = {}) {
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "exec \"$0\" " + redirection, GamePath()};
  if (!target.empty()) options.arguments.push_back(target);
  return options;
}

// A second terminal, as another window's, read by the test.
struct OtherTerminal {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  std::string path;
  OtherTerminal() {
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) path = ptsname(master);
  }
  ~OtherTerminal() {
    if (master >= 0) close(master);
  }
  OtherTerminal(const OtherTerminal&) = delete;
  OtherTerminal& operator=(const OtherTerminal&) = delete;

  std::string Read() const {
    std::string text;
    char buffer[4096];
    struct pollfd ready {
      master, POLLIN, 0
    };
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
};

// Only standard input's terminal would be set up for play: the game refuses, as it does a
// terminal it cannot show the game on, and touches neither terminal.
TEST(E2eDescriptors, RefusesStandardOutputOnAnotherTerminal) {
  const OtherTerminal other;
  ASSERT_FALSE(other.path.empty());
  const auto session = Start(Redirected("> \"$1\"", other.path));
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session)) << "the game plays on another terminal:\n"
                                     << Situation(*session);
  EXPECT_TRUE(ExitedWith(*session, 1));
  EXPECT_NE(session->errorText.find("standard input and standard output are different terminals"),
            std::string::npos)
      << session->errorText;
  EXPECT_EQ(ModeDifference(session->before, Modes(*session)), "");
  const std::string shown = other.Read();
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "the other terminal was set up";
  EXPECT_NE(shown.find(report), std::string::npos) << shown;
}

// The session's terminal by its other name is the same terminal: the game plays on it.
TEST(E2eDescriptors, PlaysWithStandardOutputOnDevTty) {
  const auto session = Start(Redirected("> /dev/tty"));
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForPlay(*session)) << Situation(*session);
  ASSERT_TRUE(WaitForPrompt(*session)) << Situation(*session);
  EXPECT_TRUE(EndsOnN(*session));
  EXPECT_TRUE(TerminalGivenBack(*session));
}

// With standard error closed, the game's own description of its terminal would become
// descriptor 2: the reason told on leaving the notice would land in the picture.
TEST(E2eDescriptors, StandardErrorClosedTakesNothingOfTheGames) {
  SessionOptions options = Redirected("2>&-");
  options.rows = gameRows - 5;
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForText(*session, "Press q")) << Situation(*session);
  namespace fs = std::filesystem;
  const std::string fd = "/proc/" + std::to_string(session->pid) + "/fd/";
  EXPECT_EQ(fs::read_symlink(fd + "2").string(), "/dev/null");
  ASSERT_TRUE(Send(*session, "q"));
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(ExitedWith(*session, 1));
  EXPECT_EQ(session->output.find(leaveReason), std::string::npos)
      << "the reason went to the terminal";
  EXPECT_TRUE(TerminalGivenBack(*session));
}

}  // namespace
}  // namespace e2e
