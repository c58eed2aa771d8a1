// The PC's key repeat for the window and the browser, whatever the desktop's own setting: a
// held key repeats its text first after 500 ms, then about 10.9 times a second.
#include "platform/window_parts/window_repeat.hpp"

namespace {

// Repeats due by now since the press, the given ones included.
long DueBy(const HeldKey& held, RepeatClock::time_point now) {
  const auto heldFor = now - held.pressed;
  if (heldFor < repeatDelay) return 0;
  return 1 + static_cast<long>((heldFor - repeatDelay) / repeatPeriod);
}

bool Repeating(const HeldKey& held) { return held.key != 0 && !held.text.empty(); }

}  // namespace

void PressKey(HeldKey& held, KeyNumber key, RepeatClock::time_point now) {
  held = HeldKey{key, {}, now, 0};
}

void ReleaseKey(HeldKey& held, KeyNumber key) {
  if (held.key == key) held = HeldKey{};
}

long TakeRepeats(HeldKey& held, RepeatClock::time_point now) {
  if (!Repeating(held)) return 0;
  const long due = DueBy(held, now);
  const long fresh = due - held.repeats;
  held.repeats = due;
  return fresh;
}

RepeatClock::time_point NextRepeat(const HeldKey& held) {
  if (!Repeating(held)) return RepeatClock::time_point::max();
  const auto first = held.pressed + repeatDelay;
  return first + held.repeats * std::chrono::duration_cast<RepeatClock::duration>(repeatPeriod);
}
