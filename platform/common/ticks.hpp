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

// The game's clock held while the game cannot be seen: its ticks stand still, and once it is
// let go they go on from where they stood. Counted in the system's ticks of the day.
struct ClockHold {
  std::int64_t heldTicks =
      0;  // held for in all: whole ticks, so the game's begin with the system's
  std::int64_t heldSince = -1;  // the system's tick the hold began at; -1 when not held
};

// The game's tick at a system tick. Held for longer than the time since midnight, it reads
// the day before's last ticks, as a clock that goes on from there reads them.
std::int32_t GameTickAt(const ClockHold& hold, std::int64_t systemTick);
// Holding a held clock, or letting go of one that runs, does nothing.
void HoldAt(ClockHold& hold, std::int64_t systemTick);
void ReleaseAt(ClockHold& hold, std::int64_t systemTick);
