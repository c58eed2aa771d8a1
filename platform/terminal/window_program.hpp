// Playing in the window from the terminal's program: the window's program takes the process.
#pragma once

// Becomes the window's program with the same arguments; returns false, with the reason told
// on standard error, only when it cannot.
bool RunWindowProgram(char* const* arguments);
// Where a display is set and the window's program is there to be run.
bool WindowAvailable();
// The game was handed to the window's program, which failed to take it: the run-time error
// report goes to standard error, not the terminal, as the window's program reports it.
bool HandedToWindow();
