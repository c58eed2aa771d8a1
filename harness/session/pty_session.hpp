// A program run in a pseudo-terminal the way a shell runs a job, watched through libvterm.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "harness/session/process_info.hpp"
#include "harness/session/session_options.hpp"
#include "harness/session/vterm_screen.hpp"

namespace session {

using SteadyClock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;
// Generous: a deadline is only reached when something is wrong.
constexpr Millis defaultDeadline{10000};

// One read of the program's output from the terminal.
struct Chunk {
  SteadyClock::time_point at;
  std::size_t size;
};

// Between the test and the program stands a keeper process: the session leader that owns
// the terminal, like a shell, so the program runs as a foreground job that Ctrl-Z can stop.
struct Session {
  pid_t keeper = -1;
  pid_t pid = -1;    // the program
  int master = -1;   // the terminal's other end: keys in, output out
  int slave = -1;    // the test's own handle on the terminal, for its modes
  int events = -1;   // the keeper's reports of the program's stops and end
  int errors = -1;   // the program's standard error
  int piped = -1;    // the program's standard output when it is a pipe
  termios before{};  // the terminal's modes before the program started
  Screen screen;
  std::string output;  // every byte the program wrote to the terminal
  std::vector<Chunk> chunks;
  std::string errorText;
  std::string pipedOutput;
  bool stopped = false;
  int stops = 0;       // how many times it stopped
  int stopSignal = 0;  // the signal of its last stop
  bool exited = false;
  int status = 0;  // as waitpid gives it
  rusage usage{};  // the program's, once it has ended

  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Kills the program if it still runs and reaps both processes.
  ~Session();
};

std::unique_ptr<Session> Start(const SessionOptions& options);

// Takes in whatever has arrived, waiting at most timeout for the first of it. With
// wantWrite, also returns once the terminal can take more keys.
void Pump(Session& session, Millis timeout, bool wantWrite = false);

// Sends bytes as keys, taking in output while the terminal's input queue is full.
bool Send(Session& session, std::string_view bytes, Millis deadline = defaultDeadline);
// Sends what the terminal takes without waiting; how many bytes went.
std::size_t SendSome(Session& session, std::string_view bytes);
// Bytes sent but not yet read by the program.
int KeysWaiting(const Session& session);
// Once the program has ended: the keys it left in the terminal for whatever runs next.
std::string TakeWaitingKeys(Session& session);

void Resize(Session& session, int columns, int rows);
void SendSignal(const Session& session, int signal);
// The shell's fg: the program's job gets the terminal and is continued (with shellJobControl
// or a job started in the background).
void BringToForeground(const Session& session);
void CloseMaster(Session& session);

bool WaitForText(Session& session, std::string_view text, Millis deadline = defaultDeadline);
bool WaitForExit(Session& session, Millis deadline = defaultDeadline);
bool WaitForStop(Session& session, Millis deadline = defaultDeadline);
// Until the program has stopped this many times in all.
bool WaitForStops(Session& session, int stops, Millis deadline = defaultDeadline);
bool WaitForKeysTaken(Session& session, Millis deadline = defaultDeadline);
// Until the signal is no longer pending and the program is asleep again.
bool WaitForSignalHandled(Session& session, int signal, Millis deadline = defaultDeadline);

// The terminal's modes now.
termios Modes(const Session& session);

// The whole screen, one line per row, for failure messages.
std::string ScreenDump(const Screen& screen);
// For failure messages: whether the program runs, how it ended, its errors, its screen.
std::string Situation(const Session& session);

}  // namespace session
