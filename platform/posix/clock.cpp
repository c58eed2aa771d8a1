// The system clock as the game counts it: whole ticks of 65536/1193180 s since local midnight,
// standing still while the game is held.
#include "platform/posix/clock.hpp"

#include <time.h>

#include "platform/common/ticks.hpp"

namespace {

// The ticks the game has been held for, in all: whole ticks, so that the game's ticks still
// begin where the system clock's do.
std::int64_t heldTicks = 0;
std::int64_t heldSince = -1;  // the system's tick the hold began at; -1 when not held

// Microseconds since local midnight. A clock set back, or a change of summer time, shows
// here as a jump like the one at midnight.
std::int64_t MicrosSinceMidnight() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  const std::int64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return seconds * microsPerSecond + now.tv_nsec / 1000;
}

std::int64_t TicksPerDay() { return std::int64_t{TickAt(microsPerDay - 1)} + 1; }

// Held for longer than the time since midnight, the game's clock reads the day before's last
// ticks, as one that goes on from there reads them.
std::int64_t GameTick(std::int64_t systemTick) {
  const std::int64_t tick = (systemTick - heldTicks) % TicksPerDay();
  return tick < 0 ? tick + TicksPerDay() : tick;
}

}  // namespace

std::int32_t TicksNow() {
  const std::int64_t now = heldSince >= 0 ? heldSince : TickAt(MicrosSinceMidnight());
  return static_cast<std::int32_t>(GameTick(now));
}

void HoldClock() {
  if (heldSince < 0) heldSince = TickAt(MicrosSinceMidnight());
}

// A hold across midnight counts the day's ticks it spans, not the fall to 0.
void ReleaseClock() {
  if (heldSince < 0) return;
  std::int64_t held = TickAt(MicrosSinceMidnight()) - heldSince;
  if (held < 0) held += TicksPerDay();
  heldTicks += held;
  heldSince = -1;
}

struct timespec UntilNextTick() {
  const std::int64_t wait = MicrosToNextTick(MicrosSinceMidnight());
  return {static_cast<time_t>(wait / microsPerSecond),
          static_cast<long>(wait % microsPerSecond * 1000)};
}
