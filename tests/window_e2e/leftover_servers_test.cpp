// A test that dies without running its destructors, as one killed at its timeout does, leaves
// no X server, game or terminal emulator behind: the desktop's and the emulators' alike.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/desktop/desktop.hpp"
#include "harness/emulators/emulator.hpp"

namespace {

// Gone, or a zombie no one has reaped yet.
bool Ended(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int at = 0; at < 3 && stat >> field; ++at) {
  }
  return field == "Z";
}

// The processes a test started, started in a child that is then killed outright.
// Only so many are read: a process the test forked may still hold the pipe.
std::vector<pid_t> StartedByAKilledTest(std::size_t count,
                                        const std::function<std::vector<pid_t>()>& start) {
  std::array<int, 2> report{-1, -1};
  if (pipe2(report.data(), O_CLOEXEC) != 0) return {};
  const pid_t test = fork();
  if (test == 0) {
    close(report[0]);
    const std::vector<pid_t> started = start();
    for (const pid_t pid : started)
      if (write(report[1], &pid, sizeof pid) != sizeof pid) _exit(1);
    close(report[1]);
    raise(SIGKILL);
  }
  close(report[1]);
  std::vector<pid_t> started;
  for (pid_t pid = 0; started.size() < count && read(report[0], &pid, sizeof pid) == sizeof pid;)
    started.push_back(pid);
  close(report[0]);
  waitpid(test, nullptr, 0);
  return started;
}

void ExpectAllEnd(const std::vector<pid_t>& started, std::size_t count) {
  ASSERT_EQ(started.size(), count) << "they did not start";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (const pid_t pid : started) {
    while (!Ended(pid) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Ended(pid)) << "process " << pid << " is left running";
    if (!Ended(pid)) kill(pid, SIGKILL);
  }
}

// The child never returns from its test: these outlive the start, and nothing destroys them.
TEST(LeftOverServers, TheDesktopsXServerAndGameEndWithTheTest) {
  const std::vector<pid_t> started = StartedByAKilledTest(2, [] {
    static desktop::XServer server;
    static desktop::Game game;
    std::string why;
    if (!desktop::StartXServer(server, why) ||
        !desktop::StartGame(game, {"--window"}, server.display))
      return std::vector<pid_t>{};
    return std::vector<pid_t>{server.pid, game.pid};
  });
  ExpectAllEnd(started, 2);
}

TEST(LeftOverServers, TheEmulatorsXServerAndXtermEndWithTheTest) {
  const std::vector<pid_t> started = StartedByAKilledTest(2, [] {
    static std::unique_ptr<emulators::Emulator> emulator;
    std::string why;
    emulator = emulators::Launch(emulators::Kind::xterm, 40, 25, "sleep 60", why);
    if (!emulator) return std::vector<pid_t>{};
    return std::vector<pid_t>{emulator->displayServer, emulator->client->pid};
  });
  ExpectAllEnd(started, 2);
}

}  // namespace
