// A desktop of the test's own for the real game's window: a virtual X server on a display
// number it picks itself, the game started on it, its window found, pictured, typed into
// and closed as a desktop would. Everything started here is ended here.
#include "harness/desktop/desktop.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/window_parts/window_scale.hpp"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;
// The step of every wait below: the sleep between two looks, and the longest single poll of the
// server's pipe.
constexpr Millis pollPause{50};

// The pointers lead into the caller's strings, so those must outlive the call that uses the list
// and stay unchanged until then. The closing null is how exec and posix_spawn find the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Without an "=", find gives npos and substr returns the whole text, so "NAME=value" and a bare
// "NAME" both yield NAME.
std::string NameOf(const std::string& setting) { return setting.substr(0, setting.find('=')); }

// This process's environment without the display's variables, with DISPLAY set when given,
// and the further settings: each replaces this process's, and a NAME alone unsets it.
std::vector<std::string> Environment(const std::string& display,
                                     const std::vector<std::string>& more) {
  std::vector<std::string> variables;
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string variable(*at);
    const std::string name = NameOf(variable);
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER" ||
        std::any_of(more.begin(), more.end(),
                    [&](const std::string& setting) { return NameOf(setting) == name; }))
      continue;
    variables.push_back(variable);
  }
  if (!display.empty()) variables.push_back("DISPLAY=" + display);
  // A bare NAME adds nothing here; the loop above has already left that variable out, which is
  // what unsets it.
  for (const std::string& setting : more)
    if (setting.find('=') != std::string::npos) variables.push_back(setting);
  return variables;
}

// For short helpers that Run waits for: nothing ties this child to the life of this process. The
// program is looked up on PATH, and -1 means that it was not started.
pid_t Spawn(std::vector<std::string> command, const std::string& display,
            posix_spawn_file_actions_t* actions, const std::vector<std::string>& more = {}) {
  std::vector<std::string> variables = Environment(display, more);
  std::vector<char*> arguments = Pointers(command);
  std::vector<char*> environment = Pointers(variables);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arguments[0], actions, nullptr, arguments.data(), environment.data()) != 0)
    return -1;
  return pid;
}

// A process that dies with this one: a test that crashes, or that is killed at its timeout,
// runs no destructor, yet leaves no X server or game behind. Standard input, output and
// error are these descriptors; -1 is /dev/null. `keep` stays open in the child.
pid_t SpawnOwned(std::vector<std::string> command, const std::string& display,
                 const std::vector<std::string>& more, int output, int errors, int keep = -1) {
  // All memory is allocated before the fork. If another thread holds the allocator's lock at that
  // moment, a child that allocates could hang.
  std::vector<std::string> variables = Environment(display, more);
  std::vector<char*> arguments = Pointers(command);
  std::vector<char*> environment = Pointers(variables);
  // Taken before the fork for the child to compare with. If this process dies before prctl takes
  // effect, no death signal will come; the child then sees another parent and leaves by itself.
  // The signal follows the thread that forked, so that thread must outlive the child.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
  // Only the copies made by dup2 pass through exec, since they do not inherit the close-on-exec
  // flag; this descriptor itself closes there.
  const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
  dup2(quiet, STDIN_FILENO);
  dup2(output >= 0 ? output : quiet, STDOUT_FILENO);
  dup2(errors >= 0 ? errors : quiet, STDERR_FILENO);
  // Clears close-on-exec in the child alone; the parent's descriptor keeps its flag.
  if (keep >= 0) fcntl(keep, F_SETFD, 0);
  execvpe(arguments[0], arguments.data(), environment.data());
  // Reached only when exec fails. _exit skips the exit handlers and the buffered output copied
  // from the parent, which would otherwise run or appear twice.
  _exit(127);
}

// A helper program to its end; its standard output.
std::string Run(std::vector<std::string> command, const std::string& display) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const pid_t pid = Spawn(std::move(command), display, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end open, the read loop would never see the end of the output. When
  // the spawn failed, this closes the last writer and the loop ends at once with an empty result.
  close(out[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  // Waited for only after the pipe is drained: a helper with more output than the pipe holds would
  // block on writing, and both sides would wait forever. The exit status is dropped, so callers
  // judge by the output alone.
  if (pid > 0) waitpid(pid, nullptr, 0);
  return output;
}

void Stop(pid_t pid) {
  // The guard matters: kill takes 0 as this process's own group and -1 as every process it may
  // signal.
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

// SIGTERM lets the server clean up after itself. It gets 40 looks of 50 ms, about two seconds,
// before SIGKILL.
XServer::~XServer() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int tries = 0; tries < 40 && waitpid(pid, nullptr, WNOHANG) == 0; ++tries)
    std::this_thread::sleep_for(pollPause);
  Stop(pid);
}

// The server writes its display number to the pipe once it takes connections.
bool StartXServer(XServer& server, std::string& why, int depth) {
  int number[2];
  if (pipe(number) != 0) {
    why = "no pipe";
    return false;
  }
  fcntl(number[0], F_SETFD, FD_CLOEXEC);
  fcntl(number[1], F_SETFD, FD_CLOEXEC);
  // The server is told the descriptor by number, so that same number must stay open across exec;
  // hence it is also passed as the one to keep. The pid is stored at once, so the destructor ends
  // the server even when this function returns false.
  server.pid = SpawnOwned({"Xvfb", "-displayfd", std::to_string(number[1]), "-screen", "0",
                           "1280x1024x" + std::to_string(depth), "-nolisten", "tcp", "-noreset"},
                          "", {}, -1, -1, number[1]);
  // Leaves the server as the only writer. If it dies early, read returns 0 and the loop stops
  // without using up the deadline.
  close(number[1]);
  std::string line;
  struct pollfd ready {
    number[0], POLLIN, 0
  };
  const auto until = Clock::now() + deadline;
  // The number may arrive in pieces, so only the newline proves it complete: "12" could still
  // become "123". The short poll lets the deadline be checked in between.
  while (line.find('\n') == std::string::npos && Clock::now() < until) {
    if (poll(&ready, 1, static_cast<int>(pollPause.count())) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(number[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(number[0]);
  if (server.pid <= 0 || line.find('\n') == std::string::npos) {
    why = "Xvfb did not come up";
    return false;
  }
  server.display = ":" + line.substr(0, line.find('\n'));
  return true;
}

Game::~Game() {
  // A status of 0 or more means WaitForEnd has already reaped the game. Its pid may then belong to
  // another process and must not be killed.
  if (status < 0) Stop(pid);
  if (errors >= 0) close(errors);
}

bool StartGame(Game& game, const std::vector<std::string>& arguments, const std::string& display,
               const std::vector<std::string>& environment) {
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) return false;
  std::vector<std::string> command{MIRVAL_GAME_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  game.pid = SpawnOwned(command, display, environment, -1, errors[1]);
  close(errors[1]);
  game.errors = errors[0];
  // WaitForEnd reads until nothing is left, and on a blocking pipe that read would hold it past
  // its deadline while the game is silent. The game's write end is not affected.
  fcntl(game.errors, F_SETFL, O_NONBLOCK);
  return game.pid > 0;
}

// Each pass empties the pipe first, which also keeps a talkative game from blocking on a full one.
// Once the game is reaped, one more pass collects its last words before true is returned. A later
// call returns true again without waiting for the pid a second time.
bool WaitForEnd(Game& game, Millis within) {
  const auto until = Clock::now() + within;
  char buffer[256];
  for (;;) {
    for (ssize_t got; (got = read(game.errors, buffer, sizeof buffer)) > 0;)
      game.error.append(buffer, static_cast<std::size_t>(got));
    if (game.status >= 0) return true;
    int status = 0;
    if (waitpid(game.pid, &status, WNOHANG) == game.pid) {
      game.status = status;
      continue;  // what it wrote last
    }
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(pollPause);
  }
}

std::optional<unsigned long> FindWindow(const XServer& server, pid_t pid, Millis within) {
  const auto until = Clock::now() + within;
  while (Clock::now() < until) {
    const std::string found =
        Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, server.display);
    // xdotool prints one window id per line; strtoul stops at the line end, so the first window
    // found is taken.
    if (!found.empty()) return std::strtoul(found.c_str(), nullptr, 10);
    std::this_thread::sleep_for(pollPause);
  }
  return std::nullopt;
}

// Pixel values are turned into colours through the window's colour map, so that the picture
// reads the same at every depth.
desktop::Pixels Picture(const XServer& server, unsigned long window) {
  desktop::Pixels pixels;
  Display* display = XOpenDisplay(server.display.c_str());
  if (display == nullptr) return pixels;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) != 0) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image != nullptr) {
      pixels.width = attributes.width;
      pixels.height = attributes.height;
      // Each XQueryColor is a round trip to the server, so a pixel value is asked for once and
      // then remembered. `known` stays on the last pixel's entry, which spares even the map lookup
      // along a run of one colour; adding to a std::map leaves it valid.
      std::map<unsigned long, std::uint32_t> colours;
      auto known = colours.end();
      for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
          const unsigned long value = XGetPixel(image, x, y);
          if (known != colours.end() && known->first == value) {
            pixels.rgb.push_back(known->second);
            continue;
          }
          known = colours.find(value);
          if (known == colours.end()) {
            XColor colour{};
            colour.pixel = value;
            XQueryColor(display, attributes.colormap, &colour);
            // X gives 16 bits per channel and the upper 8 are kept: red 0xffff, green 0x5555 and
            // blue 0 become 0xff5500.
            known = colours
                        .emplace(value, static_cast<std::uint32_t>((colour.red >> 8) << 16 |
                                                                   (colour.green >> 8) << 8 |
                                                                   colour.blue >> 8))
                        .first;
          }
          pixels.rgb.push_back(known->second);
        }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return pixels;
}

Cells ShownCells(const XServer& server, unsigned long window) {
  const desktop::Pixels pixels = Picture(server, window);
  if (pixels.width == 0) return {};
  return desktop::ReadCells(pixels, PictureArea(pixels.width, pixels.height), desktop::black);
}

// `difference` is written only on failure and describes the last look, not the closest one.
bool WaitForCells(const XServer& server, unsigned long window, const Cells& expected,
                  std::string& difference, Millis within) {
  const auto until = Clock::now() + within;
  Cells seen{};
  while (Clock::now() < until) {
    seen = ShownCells(server, window);
    if (seen == expected) return true;
    std::this_thread::sleep_for(pollPause);
  }
  difference = desktop::DifferentRows(seen, expected);
  return false;
}

// Rows count from 1, as on the game's screen, so row 25 is cells[24].
std::string RowText(const Cells& cells, int row) {
  std::string text;
  for (const std::uint8_t code : cells[static_cast<std::size_t>(row - 1)])
    text += code == 0 ? ' ' : static_cast<char>(code);
  return text;
}

// Only the start of the row has to match, so "Score:" is found whatever number follows. `seen`
// keeps the last look on success and on failure.
bool WaitForRow(const XServer& server, unsigned long window, int row, const std::string& text,
                Cells& seen, Millis within) {
  const auto until = Clock::now() + within;
  while (Clock::now() < until) {
    seen = ShownCells(server, window);
    if (RowText(seen, row).starts_with(text)) return true;
    std::this_thread::sleep_for(pollPause);
  }
  return false;
}

// Focus and keys go in one xdotool command, because the keys go to whichever window has the focus.
// The return means that they were sent, not that the game has read them.
void Type(const XServer& server, unsigned long window, const std::string& keys) {
  Run({"xdotool", "windowfocus", std::to_string(window), "key", keys}, server.display);
}

// Blocks for the whole hold. xdotool's sleep takes seconds, so 250 ms is passed as "0.250000".
void Hold(const XServer& server, unsigned long window, const std::string& key, Millis held) {
  Run({"xdotool", "windowfocus", std::to_string(window), "keydown", key, "sleep",
       std::to_string(static_cast<double>(held.count()) / 1000.0), "keyup", key},
      server.display);
}

void Resize(const XServer& server, unsigned long window, int width, int height) {
  Run({"xdotool", "windowsize", "--sync", std::to_string(window), std::to_string(width),
       std::to_string(height)},
      server.display);
}

void CloseWindow(const XServer& server, unsigned long window) {
  Display* display = XOpenDisplay(server.display.c_str());
  if (display == nullptr) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // An event with no mask goes to the client that created the window, here the game, which decides
  // itself how to end. The request is only queued at this point; XCloseDisplay sends it.
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

// Unlike CloseWindow, this does not ask: the window goes while the game's connection to the server
// stays open.
void DestroyWindow(const XServer& server, unsigned long window) {
  Display* display = XOpenDisplay(server.display.c_str());
  if (display == nullptr) return;
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

void KillClient(const XServer& server, unsigned long window) {
  Run({"xdotool", "windowkill", std::to_string(window)}, server.display);
}

// Finds processes by a marker setting handed to StartGame, including children that inherited it.
// The whole "NAME=value" must match.
std::vector<pid_t> ProcessesWith(const std::string& setting) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (pid == getpid()) continue;
    // The entries are separated by null bytes. A process that has ended since the listing, or
    // whose environment may not be read, yields no entries and is passed over.
    std::ifstream file(entry.path() / "environ", std::ios::binary);
    std::string variable;
    while (std::getline(file, variable, '\0'))
      if (variable == setting) {
        found.push_back(pid);
        break;
      }
  }
  return found;
}

}  // namespace desktop
