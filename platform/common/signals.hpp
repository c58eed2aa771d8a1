// The signals the game answers: the break request, resize, suspend and resume, the signals
// that end it from outside, and the crash signals.
#pragma once

#include <csignal>

// Installs the handlers and holds back the signals that need the game's attention until the
// game waits (see WaitMask).
void InstallSignalHandlers();

// For a display with nothing to give back at the end, the window: the signals that end the
// game take their default action, at once, wherever the game is, even inside a call to a
// display server that has stopped answering.
void EndAtOnceOnEndSignals();

// The signal mask to wait with: the held-back signals let through.
const sigset_t& WaitMask();

// What the handlers noticed since the last look; each take clears it.
bool TakeBreak();
int TakeEndSignal();  // 0 when none
bool TakeResize();
bool TakeSuspend();
bool TakeResume();

// The bytes and modes that give the terminal back, for the crash path: it may not allocate.
void SetCrashRestore(const char* bytes, int length, int outputFd, int modesFd,
                     const struct termios* modes);
void ClearCrashRestore();

// Stops the process as the suspend key asked, and returns when it is continued.
void StopProcess();

[[noreturn]] void DieOfSignal(int signal);
