// What the system tells of a process and a terminal: status, CPU, memory, signals, modes.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <string>

namespace session {

// What differs between two sets of terminal modes, "" when they are equal.
std::string ModeDifference(const termios& before, const termios& after);

std::string DescribeStatus(int status);
double CpuSeconds(const rusage& usage);

// From /proc: resident memory in kB (-1 when gone), the one-letter state, and whether a
// signal waits to be delivered.
long ResidentKb(pid_t pid);
char ProcessState(pid_t pid);

// From /proc/<pid>/schedstat: CPU time and the times the process was put on a CPU, each
// wake-up one; -1 when it is gone.
struct Scheduled {
  long long cpuNs = -1;
  long wakeUps = -1;
};
Scheduled Scheduling(pid_t pid);
bool SignalPending(pid_t pid, int signal);

}  // namespace session
