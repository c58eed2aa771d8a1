// The window's keys, break request and waits.
#pragma once

#include <string>

// A key is waiting in the window's queue, after the desktop's events are read.
bool WindowKeyWaiting();
// The oldest key's text; empty when none waits.
std::string TakeWindowKey();
// Every waiting key thrown away, those still on their way from the desktop too.
void DiscardWindowKeys();
// Ctrl+Break in the window, or Ctrl+\ in the terminal it was started from; each take clears it.
bool TakeWindowBreak();
// Sleeps until the next tick boundary, or until a key arrives when wakeOnKey is set.
void SleepInWindow(bool wakeOnKey);
