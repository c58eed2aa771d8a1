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

// The least bytes of each frame of a round, screens[k] being the screen after frame k and
// screens[0] the one before the first: each frame turns the screen before it, with rows 1 to
// 24 raised one row, into the one after it on a terminal with these capabilities. It takes
// the scroll, each changed cell's glyph in UTF-8, and to each run of changed cells on a row
// the cheapest move the terminal offers, the runs in their best order, and each frame
// starting where the frame before left the cursor, over the best choice for the whole round.
std::vector<int> LeastRoundBytes(const Capabilities& caps, const std::vector<Cells>& screens);

// Round one without a key, then round two with the planned keys, as the benchmark plays them,
// on a 40x25 terminal of this type.
Model PlayModel(std::span<const KeyPress> plan, const char* term);

}  // namespace bench
