// Playing in the window from the terminal's program.
#pragma once

// Where a display is set and the window's program is there to be run.
bool WindowAvailable();
