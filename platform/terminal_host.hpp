// The terminal behind the console's host interface: opening and closing the game's display
// on it, the run-time error report, and the answers to resize, suspend and resume.
#pragma once

#include <string>

#include "console/layout.hpp"

// Answers what the signal handlers noticed: ends, suspends, resumes and resizes.
void ServiceSignals();

// The host's operations, for the terminal; platform/host.cpp sends them here when the game
// plays in the terminal.
namespace terminal {

bool OpenDisplay();
void CloseDisplay();

void ClearArea();
void ScrollArea();
void SetBackground(int colour);
void Present(const Cells& cells);

bool KeyWaiting();
std::string TakeKey();
void DiscardKeys();
bool TakeBreakRequest();

void SleepUntilTick(bool wakeOnKey);

void WriteReport(const std::string& line);

}  // namespace terminal
