// Pace, steering and score: what happens between one frame's picture and the next.
#pragma once

#include "console/errors.hpp"
#include "game/state.hpp"

// Takes at most one key: "4" steers one column left, "6" one column right.
void SteerShip(GameState& game);
// Holds the frame until the clock passes its deadline, 1 / pace seconds on.
void WaitFrame(GameState& game);
// Counts the frame into the score; every 15th frame raises the pace by one.
void CountFrame(GameState& game);
// The score line on row 25. Its line end scrolls rows 1 to 24: the picture's one move a frame.
void ShowScore(const GameState& game);

// Waits until a clock reading is above the limit. The clock falls back to 0 at local
// midnight and can be set back: a reading below the first one means the limit cannot come
// today, and the wait ends there instead of never.
void WaitPast(double firstReading, double limit, ErrorPlace check);
