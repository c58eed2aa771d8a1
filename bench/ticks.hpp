// The game's clock seen from outside: real time and the tick boundaries the game wakes on.
#pragma once

#include <cstdint>

#include "harness/session/pty_session.hpp"

namespace bench {

// Nanoseconds of CLOCK_REALTIME since the epoch.
using RealNs = std::int64_t;

RealNs RealNow();

// One paired reading of the steady and the real clock, to put the harness's steady
// timestamps on the real clock that the game's ticks count from.
struct ClockPair {
  session::SteadyClock::time_point steady;
  RealNs real;
};
ClockPair PairClocks();
RealNs ToReal(const ClockPair& pair, session::SteadyClock::time_point at);

// The game runs with TZ=UTC, so its ticks of 65536/1193180 s count from midnight UTC.
RealNs TickBoundaryAtOrBefore(RealNs at);
RealNs TickBoundaryAfter(RealNs at);

// Sleeps until `offsetNs` past the next tick boundary.
void SleepPastTickBoundary(RealNs offsetNs);

double Milliseconds(RealNs ns);

}  // namespace bench
