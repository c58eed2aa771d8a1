// The keys of the window benchmark's second round: a round long enough to reach 18 frames a
// second, the same for the real game and for its model.
#pragma once

#include <array>

#include "bench/plan.hpp"

namespace bench {

// Found against the game's own code: the round lasts 273 frames, up to pace 24; from frame
// 196 on (pace 19) every frame takes one clock tick, 18.2 frames a second.
constexpr std::array<KeyPress, 12> longRound{{
    {28, '4'},
    {30, '4'},
    {63, '4'},
    {69, '4'},
    {83, '4'},
    {94, '4'},
    {110, '6'},
    {168, '4'},
    {221, '4'},
    {225, '4'},
    {242, '4'},
    {253, '4'},
}};

// Frames 1 to 15 of a round are played at the start pace, 6 a second; from this frame on at
// a tick each.
constexpr int lastStartPaceFrame = 15;
constexpr int firstTickPaceFrame = 196;

}  // namespace bench
