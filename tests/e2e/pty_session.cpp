// Starting a program in a pseudo-terminal under a keeper process, and talking to it.
#include "tests/e2e/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// The keeper sends started once, first of all, then stopped and continued as often as they happen,
// and ended last, right before it exits itself.
enum class ReportKind { started, stopped, continued, ended };

// What the keeper tells the test, one whole record per write (far below the pipe's atomic size).
struct Report {
  ReportKind kind;
  pid_t pid;
  // The raw wait status, to be taken apart with the W macros; 0 in the started record.
  int status;
  rusage usage;
};

constexpr std::size_t readSize = 65536;

// The keeper's program, for its hang-up handler.
volatile pid_t keptProgram = -1;

void ForwardHangup(int) {
  // Without the test for a positive pid, kill(-1) would signal every process the user may signal.
  if (keptProgram > 0) kill(keptProgram, SIGHUP);
}

// The program must get just its three standard descriptors. A copy of the master left open in it
// would keep the terminal from hanging up when the test closes its own.
void SetCloseOnExec(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC); }
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Leaves -1 behind, so closing twice does nothing and the tests for fd >= 0 elsewhere skip the
// descriptor.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Built from nothing instead of inherited, so the tester's own settings reach the program only
// where they are named here. Without options.term there is no TERM at all. With a preload,
// ASAN_OPTIONS "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0".
std::vector<std::string> Environment(const SessionOptions& options) {
  std::vector<std::string> env{"PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8",
                               "TZ=" + options.timeZone};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  if (options.term) env.push_back("TERM=" + *options.term);
  if (!options.fakeTime.empty()) env.push_back("FAKETIME=" + options.fakeTime);
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  if (!options.preload.empty()) {
    env.push_back("LD_PRELOAD=" + options.preload);
    // A sanitizer build wants its runtime loaded first; the preloaded clock must come first.
    asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
  }
  if (!asan.empty()) env.push_back("ASAN_OPTIONS=" + asan);
  for (const char* name : {"UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve; the
// null at the end is what execve stops at.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void WriteReport(int fd, ReportKind kind, pid_t pid, int status, const rusage& usage) {
  const Report report{kind, pid, status, usage};
  [[maybe_unused]] const auto written = write(fd, &report, sizeof report);
}

// The program's side of the fork: its own process group in the foreground, as a shell does.
[[noreturn]] void RunProgram(const SessionOptions& options, int slave, int errorsOut, int pipedOut,
                             char** argv, char** envp) {
  // The keeper makes the same call for this process, so the group exists whichever of the two runs
  // first.
  setpgid(0, 0);
  // Taking the foreground from a background group raises SIGTTOU, which would stop the process
  // here. The default comes back afterwards because an ignored signal stays ignored across execve.
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(slave, getpid());
  signal(SIGTTOU, SIG_DFL);
  int input = slave;
  if (options.input == Stream::devNull) input = open("/dev/null", O_RDONLY);
  // The copies made by dup2 lose the close-on-exec flag, so these three survive execve while the
  // originals close.
  dup2(input, STDIN_FILENO);
  dup2(options.output == Stream::pipe ? pipedOut : slave, STDOUT_FILENO);
  dup2(errorsOut, STDERR_FILENO);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  execve(argv[0], argv, envp);
  // Reached only when execve failed. The test sees an ordinary end with status 127, and _exit
  // skips the exit handlers and unflushed streams copied from the test process.
  _exit(127);
}

// The keeper: the terminal's session leader, which starts the program and reports its
// stops and its end with the program's own resource use.
[[noreturn]] void RunKeeper(const SessionOptions& options, int master, int slave, int eventsOut,
                            int errorsOut, int pipedOut, char** argv, char** envp) {
  // With this copy open, CloseMaster in the test would not hang up the terminal.
  close(master);
  // Only a session leader without a terminal can take one as its controlling terminal, so setsid
  // comes first; the program forked afterwards inherits both session and terminal.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  const pid_t program = fork();
  if (program == 0) RunProgram(options, slave, errorsOut, pipedOut, argv, envp);
  setpgid(program, program);
  keptProgram = program;
  // A hang-up reaches the keeper as session leader and by default would end it before it could
  // report. The handler is set after the fork, since an ignored SIGHUP would pass on to the
  // program, and after keptProgram has its pid. SA_RESTART lets wait4 go on after the handler.
  struct sigaction hangup {};
  hangup.sa_handler = options.forwardHangup ? ForwardHangup : SIG_IGN;
  hangup.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hangup, nullptr);
  // The program's pipes reach end of file only when all write ends are closed, so the keeper gives
  // up its own.
  close(errorsOut);
  if (pipedOut >= 0) close(pipedOut);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave, fd);
  WriteReport(eventsOut, ReportKind::started, program, 0, rusage{});
  for (;;) {
    int status = 0;
    rusage usage{};
    // The two flags make wait4 return for stops and continues as well as for the end. On any error
    // but an interruption the keeper leaves without an ended record, which the test sees as end of
    // file on the events pipe.
    if (wait4(program, &status, WUNTRACED | WCONTINUED, &usage) < 0) {
      if (errno == EINTR) continue;
      _exit(1);
    }
    if (WIFSTOPPED(status)) {
      WriteReport(eventsOut, ReportKind::stopped, program, status, usage);
    } else if (WIFCONTINUED(status)) {
      WriteReport(eventsOut, ReportKind::continued, program, status, usage);
    } else {
      WriteReport(eventsOut, ReportKind::ended, program, status, usage);
      _exit(0);
    }
  }
}

// Keeps the bytes three ways: raw, as time and size of each read, and drawn on the emulated
// screen. The chunks follow the reads, so one may join several writes of the program or split one.
void TakeOutput(Session& session, std::string_view bytes) {
  session.output.append(bytes);
  session.chunks.push_back({SteadyClock::now(), bytes.size()});
  Feed(session.screen, bytes);
  const std::string replies = TakeReplies(session.screen);
  // The screen's answers to the program's queries go back as input, as a real terminal would send
  // them.
  if (!replies.empty() && session.master >= 0) {
    [[maybe_unused]] const auto written = write(session.master, replies.data(), replies.size());
  }
}

void ReadMaster(Session& session) {
  std::array<char, readSize> buffer{};
  for (;;) {
    const ssize_t got = read(session.master, buffer.data(), buffer.size());
    if (got > 0) {
      TakeOutput(session, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // nothing more for now; a hung-up terminal reads as an error here as well
    }
  }
}

// Brings the session's flags up to date from the keeper's records. End of file sets events to -1;
// if exited is still false then, no end will be reported any more, and WaitForExit gives up.
void ReadEvents(Session& session) {
  Report report{};
  for (;;) {
    const ssize_t got = read(session.events, &report, sizeof report);
    if (got == 0) {
      CloseFd(session.events);
      return;
    }
    // Usually the read that would block: all records so far are taken.
    if (got != static_cast<ssize_t>(sizeof report)) return;
    if (report.kind == ReportKind::stopped) session.stopped = true;
    if (report.kind == ReportKind::continued) session.stopped = false;
    if (report.kind == ReportKind::ended) {
      session.stopped = false;
      session.exited = true;
      session.status = report.status;
      session.usage = report.usage;
    }
  }
}

void ReadPipe(int& fd, std::string& into) {
  std::array<char, readSize> buffer{};
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got > 0) {
      into.append(buffer.data(), static_cast<std::size_t>(got));
    } else {
      // End of file alone closes the descriptor; a read that would block leaves it open for the
      // next Pump.
      if (got == 0) CloseFd(fd);
      return;
    }
  }
}

// Looks at one row at a time, so a text that wraps onto the next row is not found.
bool ScreenShows(const Screen& screen, std::string_view text) {
  for (int row = 0; row < screen.rows; ++row) {
    if (RowText(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// One field of the process's /proc status, without its name.
std::string StatusField(pid_t pid, std::string_view name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon must follow the name directly, so a name that only begins a longer field's name
    // does not match. "State" on "State:\tS (sleeping)" gives "\tS (sleeping)", the tab included.
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
      return line.substr(name.size() + 1);
    }
  }
  return "";
}

bool SignalBitSet(pid_t pid, std::string_view field, int signal) {
  const std::string mask = StatusField(pid, field);
  if (mask.empty()) return false;
  // The mask is hexadecimal with signal n at bit n - 1: signal 15 is bit 14, so a mask of
  // 0000000000004000 holds it.
  return ((std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1U) != 0;
}

}  // namespace

std::string GamePath() { return MIRVAL_GAME_PATH; }

// Returns null when the terminal or a pipe cannot be made. A program that cannot be executed still
// gives a session, which then ends with status 127.
std::unique_ptr<Session> Start(const SessionOptions& options) {
  auto session = std::make_unique<Session>();
  std::vector<std::string> args{options.program.empty() ? GamePath() : options.program};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> env = Environment(options);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  if (openpty(&session->master, &session->slave, nullptr, nullptr, &size) != 0) return nullptr;
  SetCloseOnExec(session->master);
  SetCloseOnExec(session->slave);
  // Taken before the program exists, as the state its end is compared with.
  tcgetattr(session->slave, &session->before);
  session->screen = OpenScreen(options.rows, options.columns);
  // Written before the fork, so the bytes already wait in the terminal when the program first
  // looks.
  if (!options.typedBeforeStart.empty()) {
    [[maybe_unused]] const auto written =
        write(session->master, options.typedBeforeStart.data(), options.typedBeforeStart.size());
  }

  std::array<int, 2> events{-1, -1};
  std::array<int, 2> errors{-1, -1};
  std::array<int, 2> piped{-1, -1};
  if (pipe2(events.data(), O_CLOEXEC) != 0 || pipe2(errors.data(), O_CLOEXEC) != 0) return nullptr;
  if (options.output == Stream::pipe && pipe2(piped.data(), O_CLOEXEC) != 0) return nullptr;

  session->keeper = fork();
  if (session->keeper == 0) {
    close(events[0]);
    close(errors[0]);
    if (piped[0] >= 0) close(piped[0]);
    RunKeeper(options, session->master, session->slave, events[1], errors[1], piped[1], argv.data(),
              envp.data());
  }
  // With its own write ends open, the test would never see end of file, and the read below would
  // block for good if the keeper died early.
  close(events[1]);
  close(errors[1]);
  if (piped[1] >= 0) close(piped[1]);
  session->events = events[0];
  session->errors = errors[0];
  session->piped = piped[0];

  Report started{};
  // Still a blocking read: Start returns once the program is forked, though it may not have
  // reached execve yet.
  if (read(session->events, &started, sizeof started) != static_cast<ssize_t>(sizeof started)) {
    return session;
  }
  session->pid = started.pid;
  // From here on the reading loops depend on this: they drain a descriptor until a read would
  // block.
  for (int fd : {session->master, session->events, session->errors, session->piped}) {
    if (fd >= 0) SetNonBlocking(fd);
  }
  return session;
}

Session::~Session() {
  // SIGKILL ends a stopped program too. Waiting for the ended record first means the keeper is on
  // its way out when waitpid collects it below.
  if (pid > 0 && !exited) {
    kill(pid, SIGKILL);
    WaitForExit(*this, Millis{5000});
  }
  for (int* fd : {&master, &slave, &events, &errors, &piped}) CloseFd(*fd);
  if (keeper > 0) waitpid(keeper, nullptr, 0);
}

// One poll, then everything that can be read without blocking. A timeout or an interrupted poll
// returns with nothing read, so callers loop against their own deadline. wantWrite also wakes it
// when the master takes input again.
void Pump(Session& session, Millis timeout, bool wantWrite) {
  std::array<pollfd, 4> fds{};
  std::size_t count = 0;
  const auto watch = [&](int fd, short what) {
    // Closed descriptors are left out; with none open, poll is a plain sleep for the timeout.
    if (fd >= 0) fds[count++] = pollfd{fd, what, 0};
  };
  watch(session.master, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)));
  watch(session.events, POLLIN);
  watch(session.errors, POLLIN);
  watch(session.piped, POLLIN);
  if (poll(fds.data(), count, static_cast<int>(timeout.count())) <= 0) return;
  if (session.master >= 0) ReadMaster(session);
  if (session.errors >= 0) ReadPipe(session.errors, session.errorText);
  if (session.piped >= 0) ReadPipe(session.piped, session.pipedOutput);
  if (session.events >= 0) ReadEvents(session);
}

// Stops early when the terminal's input queue is full and returns how many bytes went in.
std::size_t SendSome(Session& session, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size() && session.master >= 0) {
    const ssize_t put = write(session.master, bytes.data() + sent, bytes.size() - sent);
    if (put > 0) {
      sent += static_cast<std::size_t>(put);
    } else if (!(put < 0 && errno == EINTR)) {
      break;
    }
  }
  return sent;
}

bool Send(Session& session, std::string_view bytes, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  while (!bytes.empty()) {
    bytes.remove_prefix(SendSome(session, bytes));
    if (bytes.empty()) break;
    if (session.exited || session.master < 0 || SteadyClock::now() >= until) return false;
    // Reading while waiting matters: a program blocked on its own output would not get round to
    // reading its keys.
    Pump(session, Millis{10}, true);
  }
  Pump(session, Millis{0});
  return true;
}

int KeysWaiting(const Session& session) {
  int waiting = 0;
  if (ioctl(session.slave, FIONREAD, &waiting) != 0) return -1;
  return waiting;
}

// Leaves the terminal in raw mode, so a check of the program's modes must come before this call.
std::string TakeWaitingKeys(Session& session) {
  // A canonical terminal holds back a line without its end; raw, every byte can be read.
  termios raw = Modes(session);
  cfmakeraw(&raw);
  // With both at 0 a read of an empty queue returns 0 at once; the slave is a blocking descriptor,
  // so the loop would otherwise hang at its end.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  // TCSANOW keeps the waiting input, which TCSAFLUSH would throw away.
  tcsetattr(session.slave, TCSANOW, &raw);
  std::string keys;
  std::array<char, 256> buffer{};
  for (;;) {
    const ssize_t got = read(session.slave, buffer.data(), buffer.size());
    if (got <= 0) break;
    keys.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return keys;
}

void Resize(Session& session, int columns, int rows) {
  // The emulated screen changes first, so what the program draws after the kernel's SIGWINCH meets
  // the new size.
  ResizeScreen(session.screen, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(session.master, TIOCSWINSZ, &size);
}

void SendSignal(const Session& session, int signal) {
  // Once the program has ended, its pid may belong to another process.
  if (session.pid > 0 && !session.exited) kill(session.pid, signal);
}

// Hangs up the terminal: SIGHUP goes to the keeper, which passes it on or ignores it as
// forwardHangup says.
void CloseMaster(Session& session) { CloseFd(session.master); }

bool WaitForText(Session& session, std::string_view text, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  while (!ScreenShows(session.screen, text)) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    // Looks once more, since the last Pump may have brought the text together with the end or the
    // deadline.
    if (left.count() <= 0 || session.exited) return ScreenShows(session.screen, text);
    Pump(session, left);
  }
  return true;
}

bool WaitForExit(Session& session, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  while (!session.exited) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    if (left.count() <= 0 || session.events < 0) return false;
    Pump(session, left);
  }
  // Everything the program wrote is in the terminal by now; its pipes end with it.
  Pump(session, Millis{0});
  // A pipe may outlive the program if a child of it holds the write end, so this wait is bounded,
  // and the result is true even when it runs out.
  while ((session.errors >= 0 || session.piped >= 0) && SteadyClock::now() < until) {
    Pump(session, Millis{100});
  }
  return true;
}

bool WaitForStop(Session& session, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  while (!session.stopped) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    if (left.count() <= 0 || session.exited) return false;
    Pump(session, left);
  }
  Pump(session, Millis{0});
  return true;
}

bool WaitForSignalHandled(Session& session, int signal, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  for (;;) {
    // Read before the process state: in the other order, an S from before the delivery could pass
    // for the sleep after it. A signal the program blocks stays pending until the deadline gives
    // false.
    const bool pending =
        SignalBitSet(session.pid, "SigPnd", signal) || SignalBitSet(session.pid, "ShdPnd", signal);
    if (!pending && ProcessState(session.pid) == 'S') return true;
    if (session.exited || SteadyClock::now() >= until) return false;
    Pump(session, Millis{5});
  }
}

// Asked through the test's own slave descriptor, so the modes can still be read after the program
// has ended.
termios Modes(const Session& session) {
  termios modes{};
  tcgetattr(session.slave, &modes);
  return modes;
}

// Empty when nothing differs. Switching off ICANON and ECHO, for instance, gives "c_lflag 0x8a3b
// -> 0x8a31; ".
std::string ModeDifference(const termios& before, const termios& after) {
  std::ostringstream out;
  out << std::hex;
  const auto flag = [&](const char* name, tcflag_t a, tcflag_t b) {
    if (a != b) out << name << " 0x" << a << " -> 0x" << b << "; ";
  };
  flag("c_iflag", before.c_iflag, after.c_iflag);
  flag("c_oflag", before.c_oflag, after.c_oflag);
  flag("c_cflag", before.c_cflag, after.c_cflag);
  flag("c_lflag", before.c_lflag, after.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (before.c_cc[i] != after.c_cc[i]) {
      // The index is decimal and the values hexadecimal, so the base is switched both ways; int
      // keeps the control characters from being printed as characters.
      out << "c_cc[" << std::dec << i << "] 0x" << std::hex << int{before.c_cc[i]} << " -> 0x"
          << int{after.c_cc[i]} << "; ";
    }
  }
  return out.str();
}

std::string DescribeStatus(int status) {
  // A raw status of 256 reads "exited with status 1", one of 9 "died of signal 9 (Killed)".
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    return "died of signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  }
  return "status 0x" + std::to_string(status);
}

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long ResidentKb(pid_t pid) {
  const std::string field = StatusField(pid, "VmRSS");
  // stol skips the blanks in front and stops at the unit: "\t    1234 kB" gives 1234.
  return field.empty() ? -1 : std::stol(field);
}

char ProcessState(pid_t pid) {
  const std::string field = StatusField(pid, "State");
  const auto letter = field.find_first_not_of(" \t");
  return letter == std::string::npos ? '?' : field[letter];
}

std::string ScreenDump(const Screen& screen) {
  std::string dump;
  for (int row = 0; row < screen.rows; ++row) dump += "|" + RowText(screen, row) + "|\n";
  return dump;
}

}  // namespace e2e
