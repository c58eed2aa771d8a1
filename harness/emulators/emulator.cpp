// tmux, GNU screen, xterm and rxvt-unicode run headless for the tests, and their windows read
// back.
#include "harness/emulators/emulator.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace emulators {
namespace {

using session::Millis;
using session::SteadyClock;

// Generous: reached only when something is wrong, also on a machine under load.
constexpr Millis toolDeadline{20000};
constexpr Millis startDeadline{20000};
constexpr Millis pollStep{20};
// The key bound to xterm's print-immediate action (rxvt-unicode prints on its own Print
// key), and the prefix of the files they write.
constexpr const char* printKey = "F12";
constexpr const char* printPrefix = "/print";

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Run {
  bool ok = false;  // exited with status 0 within the deadline
  std::string output;
};

// A command line tool run to its end, with its output; never waited for past the deadline.
Run RunTool(std::vector<std::string> args, std::vector<std::string> env) {
  env.insert(env.begin(), {"PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8"});
  std::vector<char*> argv;
  std::vector<char*> envp;
  argv.reserve(args.size() + 1);
  envp.reserve(env.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  for (auto& var : env) envp.push_back(var.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  std::array<int, 2> out{-1, -1};
  if (pipe2(out.data(), O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  Run run;
  const auto until = SteadyClock::now() + toolDeadline;
  std::array<char, 4096> buffer{};
  for (;;) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    pollfd fd{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t got = read(out[0], buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    run.output.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// One command of tmux's or screen's own, through its command line client.
Run Command(const Emulator& emulator, const std::vector<std::string>& arguments) {
  std::vector<std::string> args;
  if (emulator.kind == Kind::tmux)
    args = {MIRVAL_TMUX, "-u", "-S", emulator.folder + "/socket"};
  else
    args = {MIRVAL_SCREEN, "-S", "game"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  return RunTool(args, {"SCREENDIR=" + emulator.folder});
}

// xterm is driven through X events, which it takes once told to.
Run XdoTool(const Emulator& emulator, const std::vector<std::string>& arguments) {
  std::vector<std::string> args{MIRVAL_XDOTOOL};
  args.insert(args.end(), arguments.begin(), arguments.end());
  return RunTool(args, {"DISPLAY=" + emulator.displayName});
}

// tmux's or screen's process behind the window, once it is up; -1 until then.
pid_t FindServer(const Emulator& emulator) {
  if (emulator.kind == Kind::tmux) {
    const Run run = Command(emulator, {"display-message", "-p", "#{pid}"});
    return run.ok ? std::atoi(run.output.c_str()) : -1;
  }
  // screen names its socket "<pid>.<session name>".
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(emulator.folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".game")) return std::atoi(name.c_str());
  }
  return -1;
}

// The session ends with its client, so that a test that dies leaves no server and no game
// behind.
std::string Configuration(Kind kind) {
  if (kind == Kind::tmux)
    return "set -g status off\n"
           "set -g escape-time 0\n"
           "set -g default-shell /bin/sh\n"
           "set -g history-limit 0\n"
           "set -g destroy-unattached on\n";
  return "startup_message off\n"
         "autodetach off\n"
         "hardstatus off\n"
         "defscrollback 0\n"
         "shell /bin/sh\n"
         "escape ^]]\n";
}

std::vector<std::string> Rows(const std::string& text, int rows) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  if (static_cast<int>(lines.size()) > rows) return {};
  lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

// Until the condition holds, taking in the client's output meanwhile; false past the
// deadline or when the client ended.
template <typename Condition>
bool Await(Emulator& emulator, Condition condition) {
  const auto until = SteadyClock::now() + startDeadline;
  for (;;) {
    if (condition()) return true;
    if (emulator.client->exited || SteadyClock::now() >= until) return false;
    session::Pump(*emulator.client, pollStep);
  }
}

// An X server of its own, on the first free display number, which it names itself. Its
// parent's death kills it: a test that crashes or is killed at its timeout runs no
// destructor, and Xvfb outlives the hang-up of a terminal.
bool StartDisplay(Emulator& emulator, std::string& why) {
  std::array<int, 2> number{-1, -1};
  if (pipe2(number.data(), O_CLOEXEC) != 0) {
    why = "no pipe";
    return false;
  }
  const std::string numberFd = std::to_string(number[1]);
  std::vector<std::string> args{MIRVAL_XVFB, "-displayfd", numberFd, "-nolisten",
                                "tcp",       "-screen",    "0",      "1024x768x24"};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    fcntl(number[1], F_SETFD, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(number[1]);
  emulator.displayServer = pid;
  std::string line;
  const auto until = SteadyClock::now() + startDeadline;
  while (pid > 0 && line.find('\n') == std::string::npos && SteadyClock::now() < until) {
    pollfd ready{number[0], POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(pollStep.count())) <= 0) continue;
    std::array<char, 32> buffer{};
    const ssize_t got = read(number[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    line.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(number[0]);
  if (line.find('\n') == std::string::npos) {
    why = "Xvfb did not start";
    return false;
  }
  emulator.displayName = ":" + line.substr(0, line.find('\n'));
  return true;
}

bool OnX(Kind kind) { return kind == Kind::xterm || kind == Kind::urxvt; }

// The shell in the window names the window first, for the keys and the print key.
std::vector<std::string> NamingWindow(const Emulator& emulator, const std::string& command) {
  return {"-e", "/bin/sh", "-c",
          "echo \"$WINDOWID\" >" + Quoted(emulator.folder + "/window") + "; " + command};
}

// The screen it shows now, printed as text through a pipe.
session::SessionOptions UrxvtOptions(const Emulator& emulator, const std::string& command) {
  session::SessionOptions options;
  options.program = MIRVAL_URXVT;
  options.environment = {"DISPLAY=" + emulator.displayName};
  options.arguments = {
      "-geometry", std::to_string(emulator.columns) + "x" + std::to_string(emulator.rows), "+sb",
      "-print-pipe",
      // whole once it has its name
      "cat >" + Quoted(emulator.folder + "/part") + " && mv " + Quoted(emulator.folder + "/part") +
          " " + Quoted(emulator.folder + printPrefix)};
  for (std::string& argument : NamingWindow(emulator, command))
    options.arguments.push_back(std::move(argument));
  return options;
}

session::SessionOptions XtermOptions(const Emulator& emulator, const std::string& command,
                                     const std::vector<std::string>& resources) {
  session::SessionOptions options;
  options.program = MIRVAL_XTERM;
  options.environment = {"DISPLAY=" + emulator.displayName};
  const std::string geometry =
      std::to_string(emulator.columns) + "x" + std::to_string(emulator.rows);
  options.arguments = {
      "-u8", "-geometry", geometry,
      // The window's own text, as characters, of the screen it shows now.
      "-xrm", "XTerm*printFileImmediate: " + emulator.folder + printPrefix, "-xrm",
      "XTerm*printOptsImmediate: 1", "-xrm", "XTerm*printModeImmediate: 0", "-xrm",
      "XTerm*VT100.translations: #override <Key>" + std::string(printKey) + ": print-immediate()",
      // Keys come as sent X events.
      "-xrm", "XTerm*allowSendEvents: true"};
  for (const std::string& resource : resources) {
    options.arguments.emplace_back("-xrm");
    options.arguments.push_back(resource);
  }
  for (std::string& argument : NamingWindow(emulator, command))
    options.arguments.push_back(std::move(argument));
  return options;
}

session::SessionOptions ClientOptions(const Emulator& emulator, const std::string& command) {
  const std::string configuration = emulator.folder + "/configuration";
  Write(configuration, Configuration(emulator.kind));
  session::SessionOptions options;
  options.program = emulator.kind == Kind::tmux ? MIRVAL_TMUX : MIRVAL_SCREEN;
  options.columns = emulator.columns;
  options.rows = emulator.rows;
  options.environment = {"SCREENDIR=" + emulator.folder, "SHELL=/bin/sh"};
  if (emulator.kind == Kind::tmux)
    options.arguments = {"-u", "-S",          emulator.folder + "/socket",
                         "-f", configuration, "new-session",
                         "-s", "game",        command};
  else
    options.arguments = {"-c", configuration, "-U", "-S", "game", "/bin/sh", "-c", command};
  return options;
}

std::vector<std::string> PrintedFiles(const Emulator& emulator) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(emulator.folder, error))
    if (entry.path().filename().string().starts_with(printPrefix + 1))
      files.push_back(entry.path().string());
  return files;
}

std::vector<std::string> XtermText(Emulator& emulator) {
  for (const std::string& file : PrintedFiles(emulator)) std::filesystem::remove(file);
  const char* key = emulator.kind == Kind::xterm ? printKey : "Print";
  if (!XdoTool(emulator, {"key", "--window", emulator.window, key}).ok) return {};
  // xterm writes the file in one piece, one line per row.
  std::string text;
  const auto complete = [&] {
    const std::vector<std::string> files = PrintedFiles(emulator);
    if (files.empty()) return false;
    text = Read(files.front());
    return emulator.kind == Kind::urxvt ||
           std::count(text.begin(), text.end(), '\n') >= emulator.rows;
  };
  if (!Await(emulator, complete)) return {};
  return Rows(text, emulator.rows);
}

// screen's copy of the window, top row to bottom row, written out in UTF-8: its hardcopy
// would drop the high byte of each character.
std::vector<std::string> ScreenText(Emulator& emulator) {
  const std::string file = emulator.folder + "/copy";
  std::filesystem::remove(file);
  if (!Command(emulator, {"-X", "eval", "copy", "stuff \"H0 L$ \"", "writebuf " + file}).ok)
    return {};
  if (!Await(emulator, [&] { return std::filesystem::exists(file); })) return {};
  return Rows(Read(file), emulator.rows);
}

}  // namespace

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::tmux:
      return "tmux";
    case Kind::screen:
      return "screen";
    case Kind::xterm:
      return "xterm";
    case Kind::urxvt:
      return "urxvt";
  }
  return "";
}

std::string Quoted(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::unique_ptr<Emulator> Launch(Kind kind, int columns, int rows, const std::string& command,
                                 std::string& why, const std::vector<std::string>& resources) {
  auto emulator = std::make_unique<Emulator>();
  emulator->kind = kind;
  emulator->rows = rows;
  emulator->columns = columns;
  std::string folder = (std::filesystem::temp_directory_path() / "mirval-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    why = "no temporary folder";
    return nullptr;
  }
  emulator->folder = folder;
  if (OnX(kind) && !StartDisplay(*emulator, why)) return nullptr;
  emulator->client =
      session::Start(kind == Kind::xterm   ? XtermOptions(*emulator, command, resources)
                     : kind == Kind::urxvt ? UrxvtOptions(*emulator, command)
                                           : ClientOptions(*emulator, command));
  if (!emulator->client) {
    why = "the emulator did not start";
    return nullptr;
  }
  const bool up =
      OnX(kind) ? Await(*emulator,
                        [&] {
                          const std::string window = Read(folder + "/window");
                          if (window.empty() || window.back() != '\n') return false;
                          emulator->window = window.substr(0, window.size() - 1);
                          return true;
                        })
                : Await(*emulator, [&] { return (emulator->server = FindServer(*emulator)) > 0; });
  if (!up) {
    why = std::string(NameOf(kind)) + " did not come up: " + session::Situation(*emulator->client);
    return nullptr;
  }
  return emulator;
}

Emulator::~Emulator() {
  if (server > 0) {
    Command(*this, kind == Kind::tmux ? std::vector<std::string>{"kill-server"}
                                      : std::vector<std::string>{"-X", "quit"});
    // Whatever is left of it, and the window's job with it.
    kill(server, SIGKILL);
  }
  client.reset();
  if (displayServer > 0) {
    kill(displayServer, SIGKILL);
    waitpid(displayServer, nullptr, 0);
  }
  std::error_code error;
  if (!folder.empty()) std::filesystem::remove_all(folder, error);
}

bool Type(Emulator& emulator, std::string_view keys) {
  if (!OnX(emulator.kind)) return session::Send(*emulator.client, keys);
  return XdoTool(emulator, {"type", "--window", emulator.window, "--delay", "0", std::string(keys)})
      .ok;
}

bool TypeLast(Emulator& emulator, std::string_view keys) {
  // A key that ends the window's job may end the window before the key's release reaches it.
  Type(emulator, keys);
  return Await(emulator, [&] { return emulator.client->exited; });
}

void Resize(Emulator& emulator, int columns, int rows) {
  emulator.rows = rows;
  emulator.columns = columns;
  session::Resize(*emulator.client, columns, rows);
  session::Pump(*emulator.client, Millis{0});
}

bool AwaitWindowOfClass(Emulator& emulator, const std::string& windowClass) {
  return Await(emulator, [&] {
    return !XdoTool(emulator, {"search", "--class", windowClass}).output.empty();
  });
}

std::string PaneFormat(Emulator& emulator, const std::string& format) {
  session::Pump(*emulator.client, Millis{0});
  const Run run = Command(emulator, {"display-message", "-p", "-t", "game", format});
  if (!run.ok) return "";
  return run.output.substr(0, run.output.find('\n'));
}

std::vector<std::string> WindowText(Emulator& emulator) {
  // The client's terminal is read all along, so the emulator never waits on it.
  session::Pump(*emulator.client, Millis{0});
  if (OnX(emulator.kind)) return XtermText(emulator);
  if (emulator.kind == Kind::screen) return ScreenText(emulator);
  const Run run = Command(emulator, {"capture-pane", "-p", "-t", "game"});
  return run.ok ? Rows(run.output, emulator.rows) : std::vector<std::string>{};
}

}  // namespace emulators
