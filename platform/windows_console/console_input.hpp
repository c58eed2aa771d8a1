// The console's keys, one record at a time: a key is read only when the game takes it, so
// that what is typed after the game's last key stays in the console for the next program.
#pragma once

#include <string>

// A key is waiting: the PC's repeat of a held key, or a key record at the head of the
// console's input. Records before it that are no key of the game's are taken on the way:
// releases, resizes, the break key.
bool ConsoleKeyWaiting();
// Takes the key that is waiting; empty when none is.
std::string TakeConsoleKey();
// Takes every record and repeat that is waiting.
void DiscardConsoleKeys();
// Reads and clears the break request: Ctrl+Break or Ctrl+\ as a key, or Ctrl+Break as a
// control event.
bool TakeConsoleBreak();
// A resize came since this was last asked.
bool TakeConsoleResize();

// Sleeps until the next tick boundary, or until a key arrives when wakeOnKey is set. Raises
// the outside end when the console is closed.
void SleepOnConsole(bool wakeOnKey);
// Sleeps until a record or a resize comes, no longer than the given milliseconds.
void AwaitConsoleInput(unsigned long milliseconds);
// Raises the hang-up when the console was closed or the session is ending.
void CheckConsoleEnd();
