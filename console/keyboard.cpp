// Keys, the clock and the waits built on them.
#include "console/keyboard.hpp"

#include "console/host.hpp"
#include "console/screen.hpp"
#include "game/checks.hpp"

namespace {
constexpr double secondsPerTick = 65536.0 / 1193180.0;
}

Text PollKey() {
  host::Present(ScreenCells());
  if (!host::KeyWaiting()) return Text();
  CheckBreak();
  return Text(host::TakeKey());
}

double ClockSeconds() { return host::Ticks() * secondsPerTick; }

void AwaitTick() {
  host::Present(ScreenCells());
  host::SleepUntilTick(false);
}

void AwaitKeyOrTick() {
  host::Present(ScreenCells());
  host::SleepUntilTick(true);
}
