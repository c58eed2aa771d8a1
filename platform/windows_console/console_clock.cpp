// The console's clock: the performance counter, anchored once to local midnight, as whole
// ticks of 65536/1193180 s.
//
// The system's tick count moves in steps of 15.6 ms, too coarse for ticks of 55 ms: the
// performance counter is read instead, and the local time once, to know where in the day the
// count began. Past midnight the count runs on into the next day and is folded back.
#include "platform/windows_console/console_clock.hpp"

#include <windows.h>

#include "platform/common/ticks.hpp"

namespace {

struct Anchor {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER start{};
  std::int64_t startMicros = 0;  // the time of day when start was read
};

ClockHold hold;

Anchor TakeAnchor() {
  Anchor anchor;
  QueryPerformanceFrequency(&anchor.frequency);
  SYSTEMTIME local;
  GetLocalTime(&local);
  QueryPerformanceCounter(&anchor.start);
  const std::int64_t seconds = local.wHour * 3600 + local.wMinute * 60 + local.wSecond;
  anchor.startMicros = seconds * microsPerSecond + std::int64_t{local.wMilliseconds} * 1000;
  return anchor;
}

}  // namespace

std::int64_t ConsoleMicros() {
  static const Anchor anchor = TakeAnchor();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::int64_t counts = now.QuadPart - anchor.start.QuadPart;
  const std::int64_t frequency = anchor.frequency.QuadPart;
  // Whole seconds and the rest apart, so that the product stays inside 64 bits.
  const std::int64_t elapsed =
      counts / frequency * microsPerSecond + counts % frequency * microsPerSecond / frequency;
  return (anchor.startMicros + elapsed) % microsPerDay;
}

std::int32_t ConsoleTicks() { return GameTickAt(hold, TickAt(ConsoleMicros())); }

void HoldConsoleClock() { HoldAt(hold, TickAt(ConsoleMicros())); }
void ReleaseConsoleClock() { ReleaseAt(hold, TickAt(ConsoleMicros())); }
