// tmux and GNU screen run headless for the tests, and their windows read back.
#include "tests/emulators/emulator.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace emulators {
namespace {

using e2e::Millis;
using e2e::SteadyClock;

// Generous: reached only when something is wrong, also on a machine under load.
constexpr Millis toolDeadline{20000};
constexpr Millis startDeadline{20000};
// An upper bound for one wait: Pump returns sooner when the client writes something.
constexpr Millis pollStep{20};

std::string ToolPath(Kind kind) { return kind == Kind::tmux ? MIRVAL_TMUX : MIRVAL_SCREEN; }

// The temporary stream closes at the end of the statement, so the file is complete before the
// emulator reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Run {
  bool ok = false;  // exited with status 0 within the deadline
  // Standard output and error together; it may hold part of the text even when ok is false.
  std::string output;
};

// One command of the emulator's own, as its command line client; its output. Never hangs
// past the deadline.
Run RunTool(const Emulator& emulator, const std::vector<std::string>& arguments) {
  std::vector<std::string> args{ToolPath(emulator.kind)};
  std::vector<std::string> env{"PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8",
                               "SCREENDIR=" + emulator.folder};
  if (emulator.kind == Kind::tmux) {
    // The socket path picks this test's server, apart from any tmux the tester runs. For screen,
    // SCREENDIR and the session name do the same.
    args.insert(args.end(), {"-u", "-S", emulator.folder + "/socket"});
  } else {
    args.insert(args.end(), {"-S", "game"});
  }
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  std::vector<char*> envp;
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
  // Otherwise the read below would never reach end of file.
  close(out[1]);
  Run run;
  const auto until = SteadyClock::now() + toolDeadline;
  std::array<char, 4096> buffer{};
  for (;;) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    pollfd fd{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      // The killed client fails the WIFEXITED test below, so a timeout comes out as ok false. It
      // is still waited for, which leaves no zombie.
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

// The emulator's process behind the window, once it is up; -1 until then.
pid_t FindServer(const Emulator& emulator) {
  if (emulator.kind == Kind::tmux) {
    const Run run = RunTool(emulator, {"display-message", "-p", "#{pid}"});
    // The command fails while no server listens, which gives -1. Output that is not a number gives
    // 0, and Launch takes that as not up yet too.
    return run.ok ? std::atoi(run.output.c_str()) : -1;
  }
  // screen names its socket "<pid>.<session name>".
  std::error_code error;
  // With the error code, a folder that cannot be read gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(emulator.folder, error)) {
    const std::string name = entry.path().filename().string();
    // atoi stops at the dot: "1234.game" gives 1234.
    if (name.ends_with(".game")) return std::atoi(name.c_str());
  }
  return -1;
}

// The status lines are off because each would take a row from the window: of 25 rows the program
// would get 24. escape-time 0 makes tmux pass on a lone Esc at once, and the escape line moves
// screen's command key away from Ctrl+A, so that key reaches the program.
std::string Configuration(Kind kind) {
  if (kind == Kind::tmux)
    return "set -g status off\n"
           "set -g escape-time 0\n"
           "set -g default-shell /bin/sh\n"
           "set -g history-limit 0\n";
  return "startup_message off\n"
         "hardstatus off\n"
         "defscrollback 0\n"
         "shell /bin/sh\n"
         "escape ^]]\n";
}

// Gives exactly rows lines, or none when the text has more. With rows 25, a text of 3 lines gets
// 22 empty ones added, and one of 26 gives an empty vector.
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

}  // namespace

const char* NameOf(Kind kind) { return kind == Kind::tmux ? "tmux" : "screen"; }

// For the shell: a single quote inside closes the quoting, adds an escaped quote and opens it
// again, so it's becomes 'it'\''s'.
std::string Quoted(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// On failure returns null with the reason in why; the destructor then clears up whatever had been
// made so far.
std::unique_ptr<Emulator> Launch(Kind kind, int columns, int rows, const std::string& command,
                                 std::string& why) {
  auto emulator = std::make_unique<Emulator>();
  emulator->kind = kind;
  emulator->rows = rows;
  emulator->columns = columns;
  std::string folder = (std::filesystem::temp_directory_path() / "mirval-XXXXXX").string();
  // mkdtemp fills in the name and makes the folder with mode 700, which screen demands of its
  // SCREENDIR.
  if (mkdtemp(folder.data()) == nullptr) {
    why = "no temporary folder";
    return nullptr;
  }
  emulator->folder = folder;
  const std::string configuration = folder + "/configuration";
  Write(configuration, Configuration(kind));
  e2e::SessionOptions options;
  options.program = ToolPath(kind);
  options.columns = columns;
  options.rows = rows;
  options.environment = {"SCREENDIR=" + folder, "SHELL=/bin/sh"};
  // tmux hands a single command argument to a shell by itself; screen runs a program with its
  // arguments, so there the shell is named.
  if (kind == Kind::tmux)
    options.arguments = {"-u", "-S",          folder + "/socket", "-f", configuration,
                         "new-session", "-s", "game",            command};
  else
    options.arguments = {"-c", configuration, "-U", "-S", "game", "/bin/sh", "-c", command};
  emulator->client = e2e::Start(options);
  if (!emulator->client) {
    why = "the emulator did not start";
    return nullptr;
  }
  const auto until = SteadyClock::now() + startDeadline;
  // The client is pumped between tries, or its unread output could hold up the start. The server
  // is looked for before the deadline is checked, so there is at least one try.
  while ((emulator->server = FindServer(*emulator)) <= 0) {
    e2e::Pump(*emulator->client, pollStep);
    if (emulator->client->exited || SteadyClock::now() >= until) {
      why = std::string(NameOf(kind)) + " did not come up: " + e2e::Situation(*emulator->client);
      return nullptr;
    }
  }
  return emulator;
}

// The order matters: the quit command needs the socket in the folder, so the folder goes last,
// after server and client are gone.
Emulator::~Emulator() {
  if (server > 0) {
    RunTool(*this, kind == Kind::tmux ? std::vector<std::string>{"kill-server"}
                                      : std::vector<std::string>{"-X", "quit"});
    // Whatever is left of it, and the window's job with it.
    kill(server, SIGKILL);
  }
  client.reset();
  std::error_code error;
  if (!folder.empty()) std::filesystem::remove_all(folder, error);
}

bool Type(Emulator& emulator, std::string_view keys) { return e2e::Send(*emulator.client, keys); }

void Resize(Emulator& emulator, int columns, int rows) {
  // WindowText cuts its result to this number of rows, so it must follow the window.
  emulator.rows = rows;
  emulator.columns = columns;
  e2e::Resize(*emulator.client, columns, rows);
  e2e::Pump(*emulator.client, Millis{0});
}

std::vector<std::string> WindowText(Emulator& emulator) {
  // The client's terminal is read all along, so the emulator never waits on it.
  e2e::Pump(*emulator.client, Millis{0});
  if (emulator.kind == Kind::tmux) {
    const Run run = RunTool(emulator, {"capture-pane", "-p", "-t", "game"});
    return run.ok ? Rows(run.output, emulator.rows) : std::vector<std::string>{};
  }
  // screen's copy of the window, top row to bottom row, written out in UTF-8: its hardcopy
  // would drop the high byte of each character.
  const std::string file = emulator.folder + "/copy";
  // Removes the copy of an earlier call, so that the file's existence below means the new one.
  std::filesystem::remove(file);
  // In copy mode H and 0 go to the top left and the blank sets the first mark; L and $ go to the
  // end of the bottom row and the second blank takes the text into the buffer, which writebuf
  // writes out.
  if (!RunTool(emulator, {"-X", "eval", "copy", "stuff \"H0 L$ \"", "writebuf " + file}).ok)
    return {};
  // The client only hands the commands to the screen process, so its return does not mean that the
  // file is there.
  const auto until = SteadyClock::now() + toolDeadline;
  while (!std::filesystem::exists(file) && SteadyClock::now() < until)
    e2e::Pump(*emulator.client, pollStep);
  return Rows(Read(file), emulator.rows);
}

}  // namespace emulators
