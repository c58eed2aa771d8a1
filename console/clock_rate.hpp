// The rate of the game's clock: the PC's timer, whose input counts 1193180 times a second and
// which ticks once every 65536 of them.
#pragma once

namespace timer {
constexpr int countsPerSecond = 1193180;
constexpr int countsPerTick = 65536;
}  // namespace timer
