// The signals the game answers: the break request, resize, suspend and resume, the signals
// that end it from outside, and the crash signals. Handlers only set flags and return; the
// crash path alone does more, with async-signal-safe calls.
#include "platform/common/signals.hpp"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> breakPending{false};
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendAsked = 0;
volatile std::sig_atomic_t resumed = 0;

constexpr std::array endSignals{SIGHUP, SIGTERM, SIGINT};
constexpr std::array heldSignals{SIGHUP, SIGTERM, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::array crashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

sigset_t waitMask;

// Filled in while the terminal is taken; read only by the crash handler.
char crashBytes[512];
volatile std::sig_atomic_t crashLength = 0;
int crashOutput = -1;
int crashModesFd = -1;
struct termios crashModes;
volatile std::sig_atomic_t crashModesSet = 0;

void OnBreak(int) { breakPending = true; }
void OnEnd(int signal) { endSignal = signal; }
void OnResize(int) { resized = 1; }
void OnSuspend(int) { suspendAsked = 1; }
void OnResume(int) { resumed = 1; }

void OnCrash(int signal) {
  if (crashLength > 0) {
    [[maybe_unused]] const ssize_t written = write(crashOutput, crashBytes, crashLength);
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

void InstallSignalHandlers() {
  Install(SIGQUIT, OnBreak);  // Ctrl+\ stands for Ctrl+Break
  for (const int signal : endSignals) Install(signal, OnEnd);
  Install(SIGWINCH, OnResize);
  Install(SIGTSTP, OnSuspend);
  Install(SIGCONT, OnResume);
  for (const int signal : crashSignals) Install(signal, OnCrash);

  sigset_t held;
  sigemptyset(&held);
  for (const int signal : heldSignals) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &waitMask);
  for (const int signal : heldSignals) sigdelset(&waitMask, signal);
}

void EndAtOnceOnEndSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : endSignals) {
    std::signal(signal, SIG_DFL);
    sigaddset(&ending, signal);
  }
  sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

const sigset_t& WaitMask() { return waitMask; }

bool TakeBreak() { return breakPending.exchange(false); }

int TakeEndSignal() {
  const int signal = endSignal;
  endSignal = 0;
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
bool TakeSuspend() { return Take(suspendAsked); }
bool TakeResume() { return Take(resumed); }

void SetCrashRestore(const char* bytes, int length, int outputFd, int modesFd,
                     const struct termios* modes) {
  crashLength = 0;
  constexpr int room = static_cast<int>(sizeof crashBytes);
  const int kept = length < room ? length : room;
  std::memcpy(crashBytes, bytes, kept);
  crashOutput = outputFd;
  crashModesFd = modesFd;
  crashModes = *modes;
  crashModesSet = 1;
  crashLength = kept;
}

void ClearCrashRestore() {
  crashLength = 0;
  crashModesSet = 0;
}

// The default action of the suspend signal stops the process; it is let through just for that.
void StopProcess() {
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the stop happens here
  sigprocmask(SIG_BLOCK, &only, nullptr);
  Install(SIGTSTP, OnSuspend);
  // The continue signal that ended the stop is answered by the caller; it is taken here so
  // that its handler does not ask for the same again.
  sigset_t cont;
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  const struct timespec now {};
  sigtimedwait(&cont, nullptr, &now);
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
