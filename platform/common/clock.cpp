// The system clock as the game counts it: whole ticks of 65536/1193180 s since local midnight,
// standing still while the game is held.
#include "platform/common/clock.hpp"

#include <time.h>

namespace {

constexpr std::int64_t microsPerSecond = 1'000'000;
// A tick is 65536/1193180 s; counted in microseconds the products stay inside 64 bits.
constexpr std::int64_t tickNumerator = 65536 * microsPerSecond;
constexpr std::int64_t tickDenominator = 1'193'180;
constexpr std::int64_t wakeMargin = 20;  // microseconds past the boundary
constexpr std::int64_t microsPerDay = 86'400 * microsPerSecond;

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

std::int64_t TickOf(std::int64_t micros) { return micros * tickDenominator / tickNumerator; }

std::int64_t StartOfTick(std::int64_t tick) {
  return (tick * tickNumerator + tickDenominator - 1) / tickDenominator;
}

std::int64_t TicksPerDay() { return TickOf(microsPerDay - 1) + 1; }

// Held for longer than the time since midnight, the game's clock reads the day before's last
// ticks, as one that goes on from there reads them.
std::int64_t GameTick(std::int64_t systemTick) {
  const std::int64_t tick = (systemTick - heldTicks) % TicksPerDay();
  return tick < 0 ? tick + TicksPerDay() : tick;
}

}  // namespace

std::int32_t TicksNow() {
  const std::int64_t now = heldSince >= 0 ? heldSince : TickOf(MicrosSinceMidnight());
  return static_cast<std::int32_t>(GameTick(now));
}

void HoldClock() {
  if (heldSince < 0) heldSince = TickOf(MicrosSinceMidnight());
}

// A hold across midnight counts the day's ticks it spans, not the fall to 0.
void ReleaseClock() {
  if (heldSince < 0) return;
  std::int64_t held = TickOf(MicrosSinceMidnight()) - heldSince;
  if (held < 0) held += TicksPerDay();
  heldTicks += held;
  heldSince = -1;
}

struct timespec UntilNextTick() {
  const std::int64_t now = MicrosSinceMidnight();
  std::int64_t wait = StartOfTick(TickOf(now) + 1) - now + wakeMargin;
  if (wait < 0) wait = 0;
  return {static_cast<time_t>(wait / microsPerSecond),
          static_cast<long>(wait % microsPerSecond * 1000)};
}
