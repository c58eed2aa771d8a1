// Keys, the clock and the waits built on them.
#pragma once

#include "console/text.hpp"

// The oldest waiting key's text (one code, or code 0 and a scan code), or the empty text
// at once when no key is waiting.
Text PollKey();

// Seconds since local midnight, always a whole number of clock ticks.
double ClockSeconds();

// A wait between two clock readings that cannot differ: until the next tick, or until a key
// arrives or the next tick. Both send the finished picture to the display first.
void AwaitTick();
void AwaitKeyOrTick();
