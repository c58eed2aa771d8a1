// The signals the game answers: the break request, resize, suspend and resume, the signals
// that end it from outside, and the crash signals. Handlers only set flags and return; the
// crash path alone does more, with async-signal-safe calls.
#include "platform/posix/signals.hpp"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

std::atomic<bool> breakPending{false};
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendSignal = 0;
volatile std::sig_atomic_t resumed = 0;

sigset_t waitMask;

// Filled in while the terminal is taken; read only by the crash handler, which sees the bytes
// only while crashLength says they are whole.
std::string crashBytes;
const char* volatile crashData = nullptr;
volatile std::sig_atomic_t crashLength = 0;
int crashOutput = -1;
int crashModesFd = -1;
struct termios crashModes;
volatile std::sig_atomic_t crashModesSet = 0;

void OnBreak(int) { breakPending = true; }
void OnEnd(int signal) { endSignal = signal; }
void OnResize(int) { resized = 1; }
void OnSuspend(int signal) { suspendSignal = signal; }
void OnResume(int) { resumed = 1; }

void OnCrash(int signal) {
  const char* bytes = crashData;
  const ssize_t length = crashLength;
  for (ssize_t done = 0; done < length;) {
    const ssize_t written = write(crashOutput, bytes + done, static_cast<size_t>(length - done));
    if (written > 0) {
      done += written;
    } else if (written == 0 || errno != EINTR) {
      break;
    }
  }
  if (crashModesSet) tcsetattr(crashModesFd, TCSADRAIN, &crashModes);
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

SignalRole RoleOf(int signal) {
  switch (signal) {
    case SIGQUIT:
      return SignalRole::breakRequest;
    case SIGWINCH:
      return SignalRole::resize;
    case SIGCONT:
      return SignalRole::resume;
    // The suspend key, and the stops for terminal input and output that a shell or a user
    // may send: all of them give the terminal back first.
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      return SignalRole::suspend;
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:
      return SignalRole::crash;
    // Hang-up, interrupt and terminate, the timers, the resource limits, the user's own
    // signals, a broken pipe, I/O, power and the coprocessor's stack: all end the process.
    case SIGHUP:
    case SIGINT:
    case SIGTERM:
    case SIGPIPE:
    case SIGALRM:
    case SIGVTALRM:
    case SIGPROF:
    case SIGXCPU:
    case SIGXFSZ:
    case SIGUSR1:
    case SIGUSR2:
    case SIGIO:
    case SIGPWR:
    case SIGSTKFLT:
      return SignalRole::ending;
    default:
      break;
  }
  // The real-time signals end the process too. SIGKILL and SIGSTOP cannot be answered, and
  // the rest are ignored unless answered.
  return signal >= SIGRTMIN && signal <= SIGRTMAX ? SignalRole::ending : SignalRole::none;
}

void InstallSignalHandlers() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    switch (RoleOf(signal)) {
      case SignalRole::breakRequest:
        Install(signal, OnBreak);
        continue;  // the break request is taken at once, never held back
      case SignalRole::crash:
        Install(signal, OnCrash);
        continue;  // a crash cannot wait
      case SignalRole::ending:
        Install(signal, OnEnd);
        break;
      case SignalRole::suspend:
        Install(signal, OnSuspend);
        break;
      case SignalRole::resume:
        Install(signal, OnResume);
        break;
      case SignalRole::resize:
        Install(signal, OnResize);
        break;
      case SignalRole::none:
        continue;
    }
    sigaddset(&held, signal);
  }
  sigprocmask(SIG_BLOCK, &held, &waitMask);
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (sigismember(&held, signal) == 1) sigdelset(&waitMask, signal);
  }
}

void EndAtOnceOnEndSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (RoleOf(signal) != SignalRole::ending) continue;
    std::signal(signal, SIG_DFL);
    sigaddset(&ending, signal);
  }
  sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

const sigset_t& WaitMask() { return waitMask; }

bool TakeBreak() { return breakPending.exchange(false); }

bool BreakPending() { return breakPending; }

BreakHeld::BreakHeld() {
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGQUIT);
  sigprocmask(SIG_BLOCK, &quit, &before);
}

BreakHeld::~BreakHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }

int TakeEndSignal() {
  const int signal = endSignal;
  endSignal = 0;
  return signal;
}

int TakeSuspend() {
  const int signal = suspendSignal;
  suspendSignal = 0;
  return signal;
}

namespace {
bool Take(volatile std::sig_atomic_t& flag) {
  const bool set = flag != 0;
  flag = 0;
  return set;
}
}  // namespace

bool TakeResize() { return Take(resized); }
bool TakeResume() { return Take(resumed); }

// The handler never sees the bytes while they are being replaced: the length is cleared
// first and set again only once they are whole.
void SetCrashRestore(const char* bytes, int length, int outputFd, int modesFd,
                     const struct termios* modes) {
  crashLength = 0;
  crashModesSet = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashBytes.assign(bytes, static_cast<std::size_t>(length));
  crashOutput = outputFd;
  crashModesFd = modesFd;
  crashModes = *modes;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashData = crashBytes.data();
  crashModesSet = 1;
  crashLength = length;
}

void ClearCrashRestore() {
  crashLength = 0;
  crashModesSet = 0;
}

// The default action of the stop signal stops the process; it is let through just for that,
// with the other held-back signals, so that an ending signal sent while stopped (a shell's
// kill, then its continue) is noticed as soon as the process runs again.
bool StopProcess(int signal) {
  std::signal(signal, SIG_DFL);
  TakeResume();
  raise(signal);
  sigset_t held;
  sigprocmask(SIG_SETMASK, &waitMask, &held);  // the stop happens here
  sigprocmask(SIG_SETMASK, &held, nullptr);
  Install(signal, OnSuspend);
  // The continue signal that ended the stop is answered by the caller.
  return TakeResume();
}

void DieOfSignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}
