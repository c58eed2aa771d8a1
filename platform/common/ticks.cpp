// The game's clock arithmetic: whole ticks of 65536/1193180 s, counted from local midnight.
#include "platform/common/ticks.hpp"

#include "console/clock_rate.hpp"

namespace {

// A tick is countsPerTick/countsPerSecond s; counted in microseconds the products stay inside
// 64 bits.
constexpr std::int64_t tickNumerator = timer::countsPerTick * microsPerSecond;
constexpr std::int64_t tickDenominator = timer::countsPerSecond;
constexpr std::int64_t wakeMargin = 20;  // microseconds past the boundary

std::int64_t StartOfTick(std::int64_t tick) {
  return (tick * tickNumerator + tickDenominator - 1) / tickDenominator;
}

}  // namespace

std::int32_t TickAt(std::int64_t micros) {
  return static_cast<std::int32_t>(micros * tickDenominator / tickNumerator);
}

std::int64_t MicrosToNextTick(std::int64_t micros) {
  const std::int64_t wait = StartOfTick(TickAt(micros) + 1) - micros + wakeMargin;
  return wait < 0 ? 0 : wait;
}

namespace {
std::int64_t TicksPerDay() { return std::int64_t{TickAt(microsPerDay - 1)} + 1; }
}  // namespace

std::int32_t GameTickAt(const ClockHold& hold, std::int64_t systemTick) {
  const std::int64_t now = hold.heldSince >= 0 ? hold.heldSince : systemTick;
  const std::int64_t tick = (now - hold.heldTicks) % TicksPerDay();
  return static_cast<std::int32_t>(tick < 0 ? tick + TicksPerDay() : tick);
}

void HoldAt(ClockHold& hold, std::int64_t systemTick) {
  if (hold.heldSince < 0) hold.heldSince = systemTick;
}

// A hold across midnight counts the day's ticks it spans, not the fall to 0.
void ReleaseAt(ClockHold& hold, std::int64_t systemTick) {
  if (hold.heldSince < 0) return;
  std::int64_t held = systemTick - hold.heldSince;
  if (held < 0) held += TicksPerDay();
  hold.heldTicks += held;
  hold.heldSince = -1;
}
