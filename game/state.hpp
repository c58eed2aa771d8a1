// The game's one record, alive for the whole run.
#pragma once

#include <cstdint>

#include "console/text.hpp"

struct GameState {
  std::int16_t shipColumn = 0;  // 1 to 39 during a round
  std::int16_t prevColumn = 0;  // where the ship was drawn in the frame now ending
  std::int16_t pace = 0;        // frames per second aimed at: 6, then one more every 15 frames
  std::int16_t frameCount = 0;  // frames since the last speed-up, 0 to 14 between frames
  std::int16_t score = 0;       // frames completed in this round
  float deadline = 0;           // clock reading that the frame wait or the crash pause must pass
  Text lastKey;                 // what the last key poll returned
};
