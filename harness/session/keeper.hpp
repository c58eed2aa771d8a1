// The keeper process: a shell's stand-in that owns the terminal and runs the program as a job.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include "harness/session/session_options.hpp"

namespace session {

// Sent to the keeper, it brings the program's job to the foreground, as a shell's fg does.
constexpr int keeperForegroundSignal = SIGUSR1;

enum class ReportKind { started, stopped, continued, ended };

// What the keeper tells the test, one whole record per write (far below the pipe's atomic
// size): the program's pid when it starts, then its stops, resumptions and end.
struct KeeperReport {
  ReportKind kind;
  pid_t pid;
  int status;    // as waitpid gives it
  rusage usage;  // the program's own
};

// The write ends the keeper and the program get; piped is -1 unless the output is a pipe.
struct KeeperPipes {
  int events;
  int errors;
  int piped;
};

// Forks the keeper, which forks and starts the program; returns the keeper's pid.
pid_t ForkKeeper(const SessionOptions& options, int master, int slave, const KeeperPipes& pipes);

}  // namespace session
