// The signals the game answers: the break request, resize, suspend and resume, the signals
// that end it from outside, and the crash signals.
#pragma once

#include <csignal>

// What a signal asks of the game.
enum class SignalRole {
  none,          // left to its default action: ignored, or one that cannot be caught
  breakRequest,  // Ctrl+\ stands for Ctrl+Break
  ending,        // ends the game, the terminal given back, by that same signal
  crash,         // the program's own fault: the prepared restore, then the default action
  suspend,       // stops the game, the terminal given back, like Ctrl+Z
  resume,
  resize,
};

// The rule: every signal whose default action ends or stops the process has a role.
SignalRole RoleOf(int signal);

// Installs the handlers and holds back the signals that need the game's attention until the
// game waits (see WaitMask).
void InstallSignalHandlers();

// For a display with nothing to give back at the end, the window: the signals that end the
// game take their default action, at once, wherever the game is, even inside a call to a
// display server that has stopped answering.
void EndAtOnceOnEndSignals();

// The signal mask to wait with: the held-back signals let through.
const sigset_t& WaitMask();

// Holds the break request back for its life, so that it cannot come between a look at it
// and the sleep that lets it through (WaitMask).
struct BreakHeld {
  sigset_t before{};
  BreakHeld();
  ~BreakHeld();
  BreakHeld(const BreakHeld&) = delete;
  BreakHeld& operator=(const BreakHeld&) = delete;
};

// What the handlers noticed since the last look; each take clears it.
bool TakeBreak();
// A break request has come and is not taken yet; the look leaves it pending.
bool BreakPending();
int TakeEndSignal();  // 0 when none
bool TakeResize();
int TakeSuspend();  // the signal that asked for it; 0 when none
bool TakeResume();

// The bytes and modes that give the terminal back, for the crash path: it may not allocate,
// so they are copied here beforehand, however long the terminal's strings are.
void SetCrashRestore(const char* bytes, int length, int outputFd, int modesFd,
                     const struct termios* modes);
void ClearCrashRestore();

// Stops the process by the signal that asked for the stop, and returns when it is continued:
// true then, false when the stop was not made (an orphaned job is not stopped). Ending
// signals sent while it was stopped are noticed by the time it returns.
bool StopProcess(int signal = SIGTSTP);

[[noreturn]] void DieOfSignal(int signal);
