// Real time and the game's tick boundaries.
#include "bench/ticks.hpp"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "console/clock_rate.hpp"

namespace bench {
namespace {

constexpr RealNs nsPerSecond = 1'000'000'000;
constexpr RealNs nsPerDay = 86'400 * nsPerSecond;
constexpr double tickNs = timer::countsPerTick * 1e9 / timer::countsPerSecond;

RealNs Midnight(RealNs at) { return at - at % nsPerDay; }

}  // namespace

RealNs RealNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * nsPerSecond + now.tv_nsec;
}

ClockPair PairClocks() {
  // The steady reading is taken between two real ones and paired with their middle.
  const RealNs first = RealNow();
  const auto steady = session::SteadyClock::now();
  const RealNs second = RealNow();
  return {steady, first + (second - first) / 2};
}

RealNs ToReal(const ClockPair& pair, session::SteadyClock::time_point at) {
  return pair.real + std::chrono::duration_cast<std::chrono::nanoseconds>(at - pair.steady).count();
}

// Nanoseconds since midnight stay below 2^53, so a double holds them exactly.
RealNs TickBoundaryAtOrBefore(RealNs at) {
  const RealNs midnight = Midnight(at);
  const double tick = std::floor(static_cast<double>(at - midnight) / tickNs);
  return midnight + static_cast<RealNs>(std::ceil(tick * tickNs));
}

RealNs TickBoundaryAfter(RealNs at) {
  const RealNs midnight = Midnight(at);
  const double tick = std::floor(static_cast<double>(at - midnight) / tickNs) + 1;
  // The day's last tick is cut short by midnight, where the count starts again from 0.
  return std::min(midnight + static_cast<RealNs>(std::ceil(tick * tickNs)), midnight + nsPerDay);
}

void SleepPastTickBoundary(RealNs offsetNs) {
  const RealNs wake = TickBoundaryAfter(RealNow()) + offsetNs;
  const timespec until{static_cast<time_t>(wake / nsPerSecond),
                       static_cast<long>(wake % nsPerSecond)};
  while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

double Milliseconds(RealNs ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace bench
