// How a session runs its program: the terminal's size and type, the program's streams, its
// environment and the kind of job it is.
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace session {

// full: a device that takes no byte, as a full disk (standard output only).
enum class Stream { terminal, pipe, devNull, full };

// How the keeper runs the program: as the terminal's foreground job, as a job started in the
// background, in a session of its own that has no controlling terminal (as setsid does), or
// as the leader of the terminal's session (as a terminal emulator starts its command).
enum class Job { foreground, background, ownSession, sessionLeader };

struct SessionOptions {
  std::string program;  // the game when empty
  std::vector<std::string> arguments;
  int columns = 40;
  int rows = 25;
  std::optional<std::string> term = "xterm-256color";  // no value: TERM unset
  std::string timeZone = "UTC";
  std::string preload;                   // LD_PRELOAD
  std::string fakeTime;                  // FAKETIME, for libfaketime
  std::vector<std::string> environment;  // further NAME=value settings
  Stream input = Stream::terminal;
  Stream output = Stream::terminal;  // a pipe is read into Session::pipedOutput
  // When the terminal hangs up, the kernel signals only the session leader; a shell then
  // sends the hang-up on to its jobs. Off: the program learns it from its reads alone.
  bool forwardHangup = true;
  std::string typedBeforeStart;  // waiting in the terminal before the program starts
  // The terminal's file description left non-blocking, as an earlier program may leave it.
  bool nonBlocking = false;
  // The terminal takes no output from the start, as a stalled session's (TCOOFF).
  bool outputStopped = false;
  Job job = Job::foreground;
  // As a shell does, the keeper takes the terminal back when the program stops, so that a
  // continue wakes it in the background; BringToForeground gives it back (the shell's fg).
  bool shellJobControl = false;
  // Control characters set in the terminal before the program starts, as stty sets them.
  std::vector<std::pair<int, cc_t>> characters;
};

// The game as this build made it.
std::string GamePath();

}  // namespace session
