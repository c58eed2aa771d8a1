// The window as it opens on desktops out of the ordinary: a screen smaller than the window's
// usual minimum, which it must still fit, and standard error closed, which the display's
// connection must not become.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "harness/desktop/desktop.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A process started with these descriptors closed, or dup'ed from the test's /dev/null.
pid_t Spawn(std::vector<std::string> command, const std::vector<int>& closed) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  for (const int fd : closed) posix_spawn_file_actions_addclose(&actions, fd);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Xvfb with one screen of this size; the server is ended with the record, as the desktop's.
bool StartXServerOfSize(desktop::XServer& server, const std::string& size) {
  int number[2];
  if (pipe(number) != 0) return false;
  fcntl(number[0], F_SETFD, FD_CLOEXEC);
  server.pid = Spawn({"Xvfb", "-displayfd", std::to_string(number[1]), "-screen", "0", size,
                      "-nolisten", "tcp", "-noreset"},
                     {});
  close(number[1]);
  std::string line;
  struct pollfd ready {
    number[0], POLLIN, 0
  };
  const auto until = Clock::now() + desktop::deadline;
  while (line.find('\n') == std::string::npos && Clock::now() < until) {
    if (poll(&ready, 1, 50) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(number[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(number[0]);
  if (server.pid <= 0 || line.find('\n') == std::string::npos) return false;
  server.display = ":" + line.substr(0, line.find('\n'));
  return true;
}

// xwininfo's "Absolute upper-left X", "Width" and the rest, by name.
std::map<std::string, int> Geometry(const desktop::XServer& server, unsigned long window) {
  const std::string command =
      "DISPLAY=" + server.display + " xwininfo -id " + std::to_string(window);
  std::map<std::string, int> values;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return values;
  char line[256];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    const std::string text(line);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) continue;
    const std::string name =
        text.substr(text.find_first_not_of(' '), colon - text.find_first_not_of(' '));
    try {
      values[name] = std::stoi(text.substr(colon + 1));
    } catch (const std::exception&) {
    }
  }
  pclose(out);
  return values;
}

TEST(WindowStart, FitsAScreenSmallerThanItsMinimum) {
  desktop::XServer server;
  ASSERT_TRUE(StartXServerOfSize(server, "320x200x24"));
  desktop::Game game;
  ASSERT_TRUE(desktop::StartGame(game, {"--window"}, server.display));
  const auto window = desktop::FindWindow(server, game.pid);
  ASSERT_TRUE(window.has_value()) << "no window";
  // Time for a size the game sets after opening the window to reach the server.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::map<std::string, int> at = Geometry(server, *window);
  ASSERT_TRUE(at.contains("Width") && at.contains("Height")) << "no geometry";
  const int left = at["Absolute upper-left X"];
  const int top = at["Absolute upper-left Y"];
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(left + at["Width"], 320) << at["Width"] << " wide at " << left;
  EXPECT_LE(top + at["Height"], 200) << at["Height"] << " high at " << top;
}

// Closed standard error: the display's connection would take descriptor 2, and a reason
// written there would go into the X protocol.
TEST(WindowStart, StandardErrorClosedIsNotTheDisplaysConnection) {
  desktop::XServer server;
  std::string why;
  ASSERT_TRUE(desktop::StartXServer(server, why)) << why;
  setenv("DISPLAY", server.display.c_str(), 1);
  const pid_t game = Spawn({MIRVAL_GAME_PATH, "--window"}, {STDERR_FILENO});
  ASSERT_GT(game, 0);
  const auto window = desktop::FindWindow(server, game);
  std::error_code error;
  const std::string errorFd =
      std::filesystem::read_symlink("/proc/" + std::to_string(game) + "/fd/2", error).string();
  kill(game, SIGTERM);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(window.has_value()) << "no window";
  EXPECT_EQ(errorFd, "/dev/null");
}

}  // namespace
