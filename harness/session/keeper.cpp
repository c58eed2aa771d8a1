// The keeper: session leader of the terminal, so the program is a job that Ctrl-Z can stop.
#include "harness/session/keeper.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace session {
namespace {

// The keeper's program, for its hang-up handler.
volatile pid_t keptProgram = -1;

void ForwardHangup(int) {
  if (keptProgram > 0) kill(keptProgram, SIGHUP);
}

std::vector<std::string> Environment(const SessionOptions& options) {
  std::vector<std::string> env{"PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8",
                               "TZ=" + options.timeZone};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  if (options.term) env.push_back("TERM=" + *options.term);
  if (!options.fakeTime.empty()) env.push_back("FAKETIME=" + options.fakeTime);
  env.insert(env.end(), options.environment.begin(), options.environment.end());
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

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void Tell(int fd, ReportKind kind, pid_t pid, int status, const rusage& usage) {
  const KeeperReport report{kind, pid, status, usage};
  [[maybe_unused]] const auto written = write(fd, &report, sizeof report);
}

// The program's side of the fork: its own process group in the foreground, as a shell does.
[[noreturn]] void RunProgram(const SessionOptions& options, int slave, const KeeperPipes& pipes,
                             const sigset_t& mask, char** argv, char** envp) {
  signal(SIGTTOU, SIG_DFL);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  if (options.job == Job::ownSession || options.job == Job::sessionLeader) {
    setsid();
    if (options.job == Job::sessionLeader) ioctl(slave, TIOCSCTTY, 0);
  } else {
    setpgid(0, 0);
  }
  if (options.job == Job::foreground) {
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(slave, getpid());
    signal(SIGTTOU, SIG_DFL);
  }
  const int input = options.input == Stream::devNull ? open("/dev/null", O_RDONLY) : slave;
  dup2(input, STDIN_FILENO);
  const int output = options.output == Stream::pipe   ? pipes.piped
                     : options.output == Stream::full ? open("/dev/full", O_WRONLY)
                                                      : slave;
  dup2(output, STDOUT_FILENO);
  dup2(pipes.errors, STDERR_FILENO);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  execve(argv[0], argv, envp);
  _exit(127);
}

// The keeper's whole life: start the program, report its stops and its end, then go.
[[noreturn]] void RunKeeper(const SessionOptions& options, int master, int slave,
                            const KeeperPipes& pipes, char** argv, char** envp) {
  close(master);
  setsid();
  if (options.job != Job::sessionLeader) ioctl(slave, TIOCSCTTY, 0);
  // A shell moves the terminal between its jobs from wherever it stands.
  signal(SIGTTOU, SIG_IGN);
  // The program's changes and the test's fg are waited for as signals, none of them missed.
  sigset_t waited;
  sigemptyset(&waited);
  sigaddset(&waited, SIGCHLD);
  sigaddset(&waited, keeperForegroundSignal);
  sigset_t found;
  sigprocmask(SIG_BLOCK, &waited, &found);
  const pid_t program = fork();
  if (program == 0) RunProgram(options, slave, pipes, found, argv, envp);
  // Also here, so the group is there before the keeper moves the terminal to it; a program
  // in a session of its own makes its own.
  if (options.job == Job::foreground || options.job == Job::background) setpgid(program, program);
  keptProgram = program;
  struct sigaction hangup {};
  hangup.sa_handler = options.forwardHangup ? ForwardHangup : SIG_IGN;
  hangup.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hangup, nullptr);
  close(pipes.errors);
  if (pipes.piped >= 0) close(pipes.piped);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave, fd);
  Tell(pipes.events, ReportKind::started, program, 0, rusage{});
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t changed = wait4(program, &status, WNOHANG | WUNTRACED | WCONTINUED, &usage);
    if (changed < 0 && errno != EINTR) _exit(1);
    if (changed <= 0) {
      if (sigwaitinfo(&waited, nullptr) == keeperForegroundSignal) {
        tcsetpgrp(slave, program);
        kill(-program, SIGCONT);
      }
      continue;
    }
    if (WIFSTOPPED(status)) {
      if (options.shellJobControl) tcsetpgrp(slave, getpgrp());
      Tell(pipes.events, ReportKind::stopped, program, status, usage);
    } else if (WIFCONTINUED(status)) {
      Tell(pipes.events, ReportKind::continued, program, status, usage);
    } else {
      Tell(pipes.events, ReportKind::ended, program, status, usage);
      _exit(0);
    }
  }
}

}  // namespace

pid_t ForkKeeper(const SessionOptions& options, int master, int slave, const KeeperPipes& pipes) {
  std::vector<std::string> args{options.program.empty() ? GamePath() : options.program};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> env = Environment(options);
  // Built before the fork: the children only exec them.
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const pid_t keeper = fork();
  if (keeper == 0) RunKeeper(options, master, slave, pipes, argv.data(), envp.data());
  return keeper;
}

}  // namespace session
