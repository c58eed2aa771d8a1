// The terminal behind the console's host interface: opening and closing the game's display
// on it, the run-time error report, and the answers to resize, suspend and resume.
#pragma once

#include <string>

#include "console/layout.hpp"

// Answers what the signal handlers noticed: ends, suspends, resumes and resizes.
void ServiceSignals();

// The run-time error report goes to standard error, not the terminal: for a game asked for in
// the window, as the window's program reports it.
void ReportOnStandardError();
