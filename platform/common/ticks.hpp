// The game's clock arithmetic: whole ticks of 65536/1193180 s, counted from local midnight.
#pragma once

#include <cstdint>

constexpr std::int64_t microsPerSecond = 1'000'000;
constexpr std::int64_t microsPerDay = 86'400 * microsPerSecond;

// The whole ticks gone by at a time of day given in microseconds since midnight.
std::int32_t TickAt(std::int64_t micros);
// The microseconds from a time of day to the start of the next tick, a little past the
// boundary so that the new tick is the one read on waking.
std::int64_t MicrosToNextTick(std::int64_t micros);
