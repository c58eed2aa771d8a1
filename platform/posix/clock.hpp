// The system clock as the game counts it: whole ticks of 65536/1193180 s since local midnight.
#pragma once

#include <cstdint>
#include <ctime>

std::int32_t TicksNow();
// The time left until the next tick boundary, a little past it so the new tick is read.
struct timespec UntilNextTick();
