// The keys of the benchmark's second round, the same for the real game and for its model.
#pragma once

#include <array>

namespace bench {

// A key pressed while frame afterFrame of the round waits: the next frame's steering takes
// it, so the key reaches the game whatever the frame's length.
struct KeyPress {
  int afterFrame;
  char key;
};

// Found against the game's own code: the round lasts 98 frames, up to pace 12.
constexpr std::array<KeyPress, 7> keyRound{{
    {2, '4'},
    {4, '4'},
    {8, '6'},
    {12, '6'},
    {29, '6'},
    {30, '6'},
    {31, '6'},
}};

}  // namespace bench
