// The game's clock arithmetic: whole ticks of 65536/1193180 s, counted from local midnight.
#include "platform/common/ticks.hpp"

namespace {

// A tick is 65536/1193180 s; counted in microseconds the products stay inside 64 bits.
constexpr std::int64_t tickNumerator = 65536 * microsPerSecond;
constexpr std::int64_t tickDenominator = 1'193'180;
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
