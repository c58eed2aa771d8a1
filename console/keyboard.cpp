// Keys, the clock and the waits built on them.
#include "console/keyboard.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/clock_rate.hpp"
#include "console/errors.hpp"
#include "console/host.hpp"
#include "console/key_queue.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"

namespace {

constexpr double secondsPerTick = double{timer::countsPerTick} / timer::countsPerSecond;

// The finished picture goes to the display before the game reads a key or sleeps.
void PresentChanges() {
  if (TakeScreenChange()) host::Present(ScreenCells());
}

// Whether a key waits, in the host or in the game's queue; a pending break request ends the
// program here when one does.
bool KeyReady() {
  PresentChanges();
  if (!host::KeyWaiting() && !KeyQueued()) return false;
  CheckBreak();
  return true;
}

}  // namespace

Text PollKey() {
  if (!KeyReady()) return Text();
  QueueWaitingKeys();
  return KeyQueued() ? Text(TakeQueuedKey()) : Text();
}

Text PollKeyLeavingTypeAhead() {
  if (!KeyReady()) return Text();
  return Text(KeyQueued() ? TakeQueuedKey() : host::TakeKey());
}

void ResetKeyboard() { EmptyKeyQueue(); }

double ClockSeconds() { return host::Ticks() * secondsPerTick; }

void AwaitTick() {
  PresentChanges();
  host::SleepUntilTick(host::Ticks() + 1, false);
}

// The first tick whose reading is past limit, by the same product ClockSeconds forms, so the
// host wakes on the very reading that ends the game's wait.
void AwaitClockPast(double limit) {
  PresentChanges();
  auto due = static_cast<std::int32_t>(std::max(0.0, std::floor(limit / secondsPerTick)));
  while (due * secondsPerTick <= limit) ++due;
  while (due > 0 && (due - 1) * secondsPerTick > limit) --due;
  host::SleepUntilTick(due, false);
}

// Nothing but a key ends this wait, so no tick is due: the clock never reads the largest tick,
// and a host that wakes sooner is simply asked again.
void SleepUntilKey() {
  PresentChanges();
  host::SleepUntilTick(std::numeric_limits<std::int32_t>::max(), true);
}
