// Keys, the clock and the waits built on them.
#pragma once

#include "console/text.hpp"

// During play: the keys waiting in the host join the game's queue of 15, and the oldest
// queued key's text (one code, or code 0 and a scan code) is given; the empty text at once
// when no key is waiting.
Text PollKey();
// At the replay prompt: the oldest key of the game's queue, and once it is empty the next key
// waiting in the host. The keys behind that one stay in the host, also when the game ends,
// so keys typed after the last answer reach the program that runs next.
Text PollKeyLeavingTypeAhead();
// The start state: the game's queue empty; keys typed before the start stay in the host.
void ResetKeyboard();

// Seconds since local midnight, always a whole number of clock ticks.
double ClockSeconds();

// A wait between two clock readings that cannot differ: until the next tick, until the clock
// reads past limit seconds, or until a key arrives. Each sends the finished picture to the
// display first.
void AwaitTick();
void AwaitClockPast(double limit);
void SleepUntilKey();
