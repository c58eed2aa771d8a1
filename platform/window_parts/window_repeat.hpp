// The PC's key repeat for the window and the browser, whatever the desktop's own setting: a
// held key repeats its text first after 500 ms, then about 10.9 times a second.
#pragma once

#include <chrono>
#include <string>

using RepeatClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds repeatDelay{500};
constexpr std::chrono::nanoseconds repeatPeriod{1'000'000'000 / 109 * 10};  // 10.9 a second

// Which key is held: the display's own number of the physical key, 0 for none (SDL's
// unknown scan code).
using KeyNumber = int;

struct HeldKey {
  KeyNumber key = 0;  // 0 when no key is held
  std::string text;   // what the press gave; empty repeats nothing
  RepeatClock::time_point pressed;
  long repeats = 0;  // given so far
};

// A new press: the last key pressed is the one that repeats.
void PressKey(HeldKey& held, KeyNumber key, RepeatClock::time_point now);
// Letting go of a key stops its repeat, not that of a key pressed after it.
void ReleaseKey(HeldKey& held, KeyNumber key);
// How many repeats have come due by now that were not yet given; counts them as given.
long TakeRepeats(HeldKey& held, RepeatClock::time_point now);
// When the next repeat comes due; time_point::max() when none will.
RepeatClock::time_point NextRepeat(const HeldKey& held);
