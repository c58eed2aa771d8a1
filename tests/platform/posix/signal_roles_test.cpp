// The roles of the signals: every signal whose default action would end or stop the game
// is answered, so that the terminal is given back first.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/signals.hpp"

namespace {

enum class Default { ignores, ends, stops };

// What the kernel does with the signal left to its default action, seen in a child.
Default DefaultAction(int signal) {
  const pid_t child = fork();
  if (child == 0) {
    // A group of its own, whose parent is in another group of the same session, is never
    // orphaned: the kernel discards the stop signals sent to an orphaned group, as the test's
    // own group may be when it runs without a shell's job control.
    setpgid(0, 0);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    raise(signal);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return Default::stops;
  }
  return WIFSIGNALED(status) ? Default::ends : Default::ignores;
}

// The signals a program can be sent: the ordinary ones and the real-time ones; the two
// between them are the C library's own.
std::vector<int> Signals() {
  std::vector<int> signals;
  for (int signal = 1; signal < SIGRTMIN; ++signal)
    if (signal != 32 && signal != 33) signals.push_back(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

std::string Name(int signal) {
  const char* name = sigabbrev_np(signal);
  return name != nullptr ? name : "RT" + std::to_string(signal - SIGRTMIN);
}

TEST(SignalRoles, EverySignalThatWouldEndOrStopTheGameIsAnswered) {
  for (const int signal : Signals()) {
    if (signal == SIGKILL || signal == SIGSTOP) {
      EXPECT_EQ(RoleOf(signal), SignalRole::none) << Name(signal) << " cannot be answered";
      continue;
    }
    const SignalRole role = RoleOf(signal);
    switch (DefaultAction(signal)) {
      case Default::ends:
        EXPECT_TRUE(role == SignalRole::ending || role == SignalRole::crash ||
                    role == SignalRole::breakRequest)
            << "SIG" << Name(signal) << " would end the game with the terminal still taken";
        break;
      case Default::stops:
        EXPECT_EQ(role, SignalRole::suspend)
            << "SIG" << Name(signal) << " would stop the game with the terminal still taken";
        break;
      case Default::ignores:
        EXPECT_NE(role, SignalRole::ending) << "SIG" << Name(signal) << " ends nothing";
        EXPECT_NE(role, SignalRole::suspend) << "SIG" << Name(signal) << " stops nothing";
        break;
    }
  }
}

struct Role {
  int signal;
  SignalRole role;
};

// Among the signals that end a process, the game's own faults take the crash path, the quit
// signal (Ctrl+\ in the terminal) is the break request, and everything from outside or from
// a limit is an ending signal.
TEST(SignalRoles, CrashesAndBreakApartFromTheEndingSignals) {
  const std::vector<Role> roles{
      {SIGSEGV, SignalRole::crash},   {SIGBUS, SignalRole::crash},
      {SIGFPE, SignalRole::crash},    {SIGILL, SignalRole::crash},
      {SIGABRT, SignalRole::crash},   {SIGQUIT, SignalRole::breakRequest},
      {SIGHUP, SignalRole::ending},   {SIGTERM, SignalRole::ending},
      {SIGINT, SignalRole::ending},   {SIGPIPE, SignalRole::ending},
      {SIGALRM, SignalRole::ending},  {SIGUSR1, SignalRole::ending},
      {SIGXCPU, SignalRole::ending},  {SIGXFSZ, SignalRole::ending},
      {SIGRTMIN, SignalRole::ending}, {SIGRTMAX, SignalRole::ending},
      {SIGTSTP, SignalRole::suspend}, {SIGTTIN, SignalRole::suspend},
      {SIGTTOU, SignalRole::suspend}, {SIGCONT, SignalRole::resume},
      {SIGWINCH, SignalRole::resize}, {SIGCHLD, SignalRole::none},
  };
  for (const Role& row : roles)
    EXPECT_EQ(RoleOf(row.signal), row.role) << "SIG" << Name(row.signal);
}

}  // namespace
