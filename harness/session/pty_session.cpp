// Starting a program in a pseudo-terminal under a keeper process, and talking to it.
#include "harness/session/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "harness/session/keeper.hpp"

namespace session {
namespace {

constexpr std::size_t readSize = 65536;

// Keeps the test's descriptors out of the program the keeper starts. The copies made with dup2 for
// its standard streams don't inherit this flag, so they survive the exec.
void SetCloseOnExec(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC); }
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The -1 left behind makes a second close harmless and is how the other functions see that a
// descriptor is closed.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void TakeOutput(Session& session, std::string_view bytes) {
  session.output.append(bytes);
  session.chunks.push_back({SteadyClock::now(), bytes.size()});
  Feed(session.screen, bytes);
  // The program may ask the terminal something, such as where the cursor is. The emulator's answer
  // goes in through the master, so the program reads it like typed keys.
  const std::string replies = TakeReplies(session.screen);
  if (!replies.empty() && session.master >= 0) {
    [[maybe_unused]] const auto written = write(session.master, replies.data(), replies.size());
  }
}

// Reads until nothing is left, which ends only because Start has made the master non-blocking.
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

void ReadEvents(Session& session) {
  KeeperReport report{};
  for (;;) {
    const ssize_t got = read(session.events, &report, sizeof report);
    // End of file: the keeper has gone and no more reports can come.
    if (got == 0) {
      CloseFd(session.events);
      return;
    }
    // Usually the -1 of an empty non-blocking pipe. Records are written whole, so a partial one
    // needs no joining.
    if (got != static_cast<ssize_t>(sizeof report)) return;
    if (report.kind == ReportKind::stopped) {
      session.stopped = true;
      // A stop and its continue may both arrive in one call, leaving stopped false; the count
      // still shows that it happened.
      ++session.stops;
      session.stopSignal = WSTOPSIG(report.status);
    }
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
      // Zero means that every write end is closed. The -1 that CloseFd leaves tells WaitForExit
      // that this stream is complete; a pipe that is merely empty stays open.
      if (got == 0) CloseFd(fd);
      return;
    }
  }
}

}  // namespace

std::unique_ptr<Session> Start(const SessionOptions& options) {
  auto session = std::make_unique<Session>();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // Opened here rather than by forkpty, so the modes are read before the program can touch them.
  if (openpty(&session->master, &session->slave, nullptr, nullptr, &size) != 0) return nullptr;
  SetCloseOnExec(session->master);
  SetCloseOnExec(session->slave);
  if (!options.characters.empty()) {
    termios modes{};
    tcgetattr(session->slave, &modes);
    for (const auto& [index, character] : options.characters) modes.c_cc[index] = character;
    tcsetattr(session->slave, TCSANOW, &modes);
  }
  // Taken after the control characters are set, so they count as part of the modes the program
  // found, not as a change it made.
  tcgetattr(session->slave, &session->before);
  // O_NONBLOCK belongs to the open file description, which the program shares through the fork, so
  // it finds its terminal streams non-blocking too.
  if (options.nonBlocking) SetNonBlocking(session->slave);
  if (options.outputStopped) tcflow(session->slave, TCOOFF);
  session->screen = OpenScreen(options.rows, options.columns);
  if (!options.typedBeforeStart.empty()) {
    [[maybe_unused]] const auto written =
        write(session->master, options.typedBeforeStart.data(), options.typedBeforeStart.size());
  }

  std::array<int, 2> events{-1, -1};
  std::array<int, 2> errors{-1, -1};
  std::array<int, 2> piped{-1, -1};
  if (pipe2(events.data(), O_CLOEXEC) != 0 || pipe2(errors.data(), O_CLOEXEC) != 0) return nullptr;
  if (options.output == Stream::pipe && pipe2(piped.data(), O_CLOEXEC) != 0) return nullptr;
  session->events = events[0];
  session->errors = errors[0];
  session->piped = piped[0];
  session->keeper =
      ForkKeeper(options, session->master, session->slave, {events[1], errors[1], piped[1]});
  // The test must drop its own copies of the write ends, or its reads would never meet end of file
  // after the program and the keeper are gone.
  for (int fd : {events[1], errors[1], piped[1]}) CloseFd(fd);

  KeeperReport started{};
  // This pipe is still blocking, so Start waits here until the keeper has forked the program. If
  // the keeper dies first, the read comes up short and the session is returned with pid still -1.
  if (read(session->events, &started, sizeof started) != static_cast<ssize_t>(sizeof started)) {
    return session;
  }
  session->pid = started.pid;
  // Only now, after the blocking read above; from here on the read loops rely on getting an error
  // when nothing is there.
  for (const int fd : {session->master, session->events, session->errors, session->piped}) {
    if (fd >= 0) SetNonBlocking(fd);
  }
  return session;
}

Session::~Session() {
  // SIGKILL also ends a stopped program. WaitForExit then pumps until the keeper reports the end;
  // the keeper exits right after that report, and the last waitpid collects it.
  if (pid > 0 && !exited) {
    kill(pid, SIGKILL);
    WaitForExit(*this, Millis{5000});
  }
  for (int* fd : {&master, &slave, &events, &errors, &piped}) CloseFd(*fd);
  if (keeper > 0) waitpid(keeper, nullptr, 0);
}

void Pump(Session& session, Millis timeout, bool wantWrite) {
  std::array<pollfd, 4> fds{};
  std::size_t count = 0;
  const auto watch = [&](int fd, short what) {
    // Closed descriptors are left out, so a pipe at its end can't make poll return at once again
    // and again.
    if (fd >= 0) fds[count++] = pollfd{fd, what, 0};
  };
  watch(session.master, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)));
  watch(session.events, POLLIN);
  watch(session.errors, POLLIN);
  watch(session.piped, POLLIN);
  // Nothing is read on a timeout or when a signal interrupts the poll; the waiting functions
  // simply loop and call again.
  if (poll(fds.data(), count, static_cast<int>(timeout.count())) <= 0) return;
  // All open descriptors are tried whatever poll reported, since an empty one costs only a failed
  // read.
  if (session.master >= 0) ReadMaster(session);
  if (session.errors >= 0) ReadPipe(session.errors, session.errorText);
  if (session.piped >= 0) ReadPipe(session.piped, session.pipedOutput);
  if (session.events >= 0) ReadEvents(session);
}

std::size_t SendSome(Session& session, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size() && session.master >= 0) {
    const ssize_t put = write(session.master, bytes.data() + sent, bytes.size() - sent);
    if (put > 0) {
      sent += static_cast<std::size_t>(put);
    } else if (!(put < 0 && errno == EINTR)) {
      // The terminal's input queue is full or the terminal is gone; the caller learns how far it
      // got from the count.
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
    // Taking in output here matters: a program blocked on writing to a full terminal would never
    // get to read its keys. The short timeout lets the deadline and the exit be checked again.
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

std::string TakeWaitingKeys(Session& session) {
  // A canonical terminal holds back a line without its end; raw, every byte can be read.
  termios raw = Modes(session);
  cfmakeraw(&raw);
  // With VMIN and VTIME both 0 a read returns 0 at once when no key is left, which ends the loop
  // below.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  // TCSANOW leaves unread input in place, where TCSAFLUSH would throw away the very keys wanted
  // here. The terminal stays raw afterwards, so modes to be compared must be read before this
  // call.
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
  ResizeScreen(session.screen, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // When the size differs from the old one, the kernel sends SIGWINCH to the terminal's foreground
  // process group.
  ioctl(session.master, TIOCSWINSZ, &size);
}

void SendSignal(const Session& session, int signal) {
  // Once the program has been reaped its pid may belong to another process, hence the check of
  // exited.
  if (session.pid > 0 && !session.exited) kill(session.pid, signal);
}

void BringToForeground(const Session& session) {
  // Only asks: the keeper acts when it takes the signal, and the continue is seen through a later
  // Pump.
  if (session.keeper > 0) kill(session.keeper, keeperForegroundSignal);
}

// Closing the master hangs up the terminal. Later pumps skip it, so the screen and output stay as
// they were.
void CloseMaster(Session& session) { CloseFd(session.master); }

bool WaitForText(Session& session, std::string_view text, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  while (!ScreenShows(session.screen, text)) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    // Looks once more, as the last Pump may have brought both the text and the program's end.
    if (left.count() <= 0 || session.exited) return ScreenShows(session.screen, text);
    Pump(session, left);
  }
  return true;
}

bool WaitForExit(Session& session, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  while (!session.exited) {
    const auto left = std::chrono::duration_cast<Millis>(until - SteadyClock::now());
    // If the keeper's pipe has closed without an end report, none will come, so waiting on is
    // pointless.
    if (left.count() <= 0 || session.events < 0) return false;
    Pump(session, left);
  }
  // Everything the program wrote is in the terminal by now; its pipes end with it.
  Pump(session, Millis{0});
  // A child of the program may still hold a pipe open, so this wait ends at the deadline as well.
  // The result is true either way, since the program itself has ended.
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
  // Pump reads the terminal before the events, so output written between the two reads is still
  // waiting when the stop is seen.
  Pump(session, Millis{0});
  return true;
}

bool WaitForStops(Session& session, int stops, Millis deadline) {
  const auto until = SteadyClock::now() + deadline;
  // Counts stops since the start of the session, so one already followed by a continue is not
  // missed.
  while (session.stops < stops) {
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
    // The pending check comes first: in the other order, a process seen asleep before the signal
    // was delivered could pass as having handled it. The signal must be sent before this call.
    if (!SignalPending(session.pid, signal) && ProcessState(session.pid) == 'S') return true;
    if (session.exited || SteadyClock::now() >= until) return false;
    Pump(session, Millis{5});
  }
}

termios Modes(const Session& session) {
  termios modes{};
  // Asked through the test's own slave handle, so it works after the program has ended as well.
  tcgetattr(session.slave, &modes);
  return modes;
}

std::string ScreenDump(const Screen& screen) {
  std::string dump;
  for (int row = 0; row < screen.rows; ++row) dump += "|" + RowText(screen, row) + "|\n";
  return dump;
}

std::string Situation(const Session& session) {
  std::string text = session.exited    ? "the program " + DescribeStatus(session.status)
                     : session.stopped ? "the program is stopped"
                                       : "the program runs";
  if (!session.errorText.empty()) text += "; its standard error: " + session.errorText;
  return text + "\nthe terminal shows:\n" + ScreenDump(session.screen);
}

}  // namespace session
