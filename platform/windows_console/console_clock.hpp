// The console's clock: the performance counter, anchored once to local midnight, as whole
// ticks of 65536/1193180 s.
#pragma once

#include <cstdint>

// Microseconds since local midnight, read from the performance counter so that it moves
// smoothly; the wall clock is read once, at the first call, to place it in the day.
std::int64_t ConsoleMicros();
// The game's ticks: the day's, less the time the game was held.
std::int32_t ConsoleTicks();
// While the game cannot be seen its clock is held (see ClockHold).
void HoldConsoleClock();
void ReleaseConsoleClock();
