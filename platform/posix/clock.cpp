// The system clock as the game counts it: whole ticks of 65536/1193180 s since local midnight,
// standing still while the game is held.
#include "platform/posix/clock.hpp"

#include <time.h>

#include "platform/common/ticks.hpp"

namespace {

ClockHold hold;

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

}  // namespace

std::int32_t TicksNow() { return GameTickAt(hold, TickAt(MicrosSinceMidnight())); }

void HoldClock() { HoldAt(hold, TickAt(MicrosSinceMidnight())); }
void ReleaseClock() { ReleaseAt(hold, TickAt(MicrosSinceMidnight())); }

struct timespec UntilNextTick() {
  const std::int64_t wait = MicrosToNextTick(MicrosSinceMidnight());
  return {static_cast<time_t>(wait / microsPerSecond),
          static_cast<long>(wait % microsPerSecond * 1000)};
}
