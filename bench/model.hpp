// The game's own code played in-process, and the least output each of its frames needs.
#pragma once

#include <span>
#include <vector>

#include "bench/plan.hpp"
#include "console/layout.hpp"

namespace bench {

// Bytes a frame needs at the least, for the bound that the real output is held against.
constexpr int scrollBytes = 4;  // "ESC [ 1 S": the scroll of rows 1 to 24
constexpr int moveBytes = 3;    // the shortest cursor move, "ESC [ C" and the like

struct ModelRound {
  int score = 0;
  // leastBytes[k] for frame k + 1: its changed cells against the screen before it, the
  // play area raised one row, and its one scroll.
  std::vector<int> leastBytes;
};

struct Model {
  ModelRound noKeys;
  ModelRound withKeys;
};

// The least bytes that turn the screen `before`, with rows 1 to 24 raised one row, into
// `after`: each changed cell's glyph in UTF-8, a cursor move unless the cell follows the
// last written one on its row, and the scroll.
int LeastFrameBytes(const Cells& before, const Cells& after);

// Round one without a key, then round two with the planned keys, as the benchmark plays them.
Model PlayModel(std::span<const KeyPress> plan);

}  // namespace bench
