// The game's own code played in-process, and the least output each of its frames needs.
#pragma once

#include <span>
#include <vector>

#include "bench/plan.hpp"
#include "console/layout.hpp"
#include "platform/moves/moves.hpp"

namespace bench {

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

// Round one without a key, then round two with the planned keys, as the benchmark plays them,
// on a 40x25 terminal of this type.
Model PlayModel(std::span<const KeyPress> plan, const char* term);

}  // namespace bench
