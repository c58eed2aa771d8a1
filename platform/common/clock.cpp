// The system clock as the game counts it: whole ticks of 65536/1193180 s since local midnight.
#include "platform/common/clock.hpp"

#include <time.h>

namespace {

constexpr std::int64_t microsPerSecond = 1'000'000;
// A tick is 65536/1193180 s; counted in microseconds the products stay inside 64 bits.
constexpr std::int64_t tickNumerator = 65536 * microsPerSecond;
constexpr std::int64_t tickDenominator = 1'193'180;
constexpr std::int64_t wakeMargin = 20;  // microseconds past the boundary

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

std::int64_t TickOf(std::int64_t micros) { return micros * tickDenominator / tickNumerator; }

std::int64_t StartOfTick(std::int64_t tick) {
  return (tick * tickNumerator + tickDenominator - 1) / tickDenominator;
}

}  // namespace

std::int32_t TicksNow() { return static_cast<std::int32_t>(TickOf(MicrosSinceMidnight())); }

struct timespec UntilNextTick() {
  const std::int64_t now = MicrosSinceMidnight();
  std::int64_t wait = StartOfTick(TickOf(now) + 1) - now + wakeMargin;
  if (wait < 0) wait = 0;
  return {static_cast<time_t>(wait / microsPerSecond),
          static_cast<long>(wait % microsPerSecond * 1000)};
}
