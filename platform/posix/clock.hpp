// The system clock as the game counts it: whole ticks of 65536/1193180 s since local midnight.
#pragma once

#include <cstdint>
#include <ctime>

std::int32_t TicksNow();
// While the game cannot be seen it is held: its ticks stand still, and once it is let go they
// go on from where they stood. Holding a held clock, or letting go of one that runs, does
// nothing.
void HoldClock();
void ReleaseClock();
// The time left until the next tick boundary, a little past it so the new tick is read.
struct timespec UntilNextTick();
