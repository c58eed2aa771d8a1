// The keys pressed in the window or on the page, in the order the game takes them: the keys
// themselves and the PC's repeats of the key held, each behind the keys that came before it.
#pragma once

#include <deque>
#include <string>

#include "platform/window_parts/window_repeat.hpp"

struct PressedKeys {
  std::deque<std::string> keys;
  HeldKey held;
};

// A press that gives the game this key: it is queued, and it is the key that repeats.
void QueuePress(PressedKeys& queue, KeyNumber key, const std::string& text,
                RepeatClock::time_point now);
// The held key's repeats that have come due by now, queued.
void QueueRepeats(PressedKeys& queue, RepeatClock::time_point now);
// The first key queued, taken; empty when none is.
std::string TakePressedKey(PressedKeys& queue);
// Every key queued is dropped, and the held key repeats no more.
void DiscardPressedKeys(PressedKeys& queue);
