// Keys, the clock and the waits built on them.
#include "console/keyboard.hpp"

#include "console/errors.hpp"
#include "console/host.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"

namespace {

constexpr double secondsPerTick = 65536.0 / 1193180.0;

// The finished picture goes to the display before the game reads a key or sleeps.
void PresentChanges() {
  if (TakeScreenChange()) host::Present(ScreenCells());
}

}  // namespace

Text PollKey() {
  PresentChanges();
  if (!host::KeyWaiting()) return Text();
  CheckBreak();
  return Text(host::TakeKey());
}

double ClockSeconds() { return host::Ticks() * secondsPerTick; }

void AwaitTick() {
  PresentChanges();
  host::SleepUntilTick(false);
}

void AwaitKeyOrTick() {
  PresentChanges();
  host::SleepUntilTick(true);
}
