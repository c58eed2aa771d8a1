// The least bytes a round's frames need on a terminal: what every ratio of the benchmark's
// output divides by.
#pragma once

#include <climits>
#include <vector>

#include "console/layout.hpp"
#include "platform/moves/moves.hpp"

namespace bench {

// Consecutive changed cells of one row, written in one go; rows and columns from 0.
struct Run {
  int row;
  int first;
  int last;
};

// No order of the runs ends with this one.
constexpr int never = INT_MAX / 2;

// The moves' bytes of an order of the runs from the cursor, for each run the order may end
// with, never for the others; shown is the screen the moves may rewrite cells of.
// Each next run the one cheapest to reach from where the last left the cursor: one ending.
std::vector<int> NearestFirstEndings(const Capabilities& caps, const struct Cursor& cursor,
                                     const std::vector<Run>& runs, const Cells& shown);
// The cheapest order of all, for each ending: by the best cost of each set of runs ending in
// each of them, so its time and memory double with each run.
std::vector<int> SearchedEndings(const Capabilities& caps, const struct Cursor& cursor,
                                 const std::vector<Run>& runs, const Cells& shown);
// The search up to 14 runs, the nearest first above.
std::vector<int> BestEndings(const Capabilities& caps, const struct Cursor& cursor,
                             const std::vector<Run>& runs, const Cells& shown);

// The least bytes of each frame of a round, screens[k] being the screen after frame k and
// screens[0] the one before the first: each frame turns the screen before it, with rows 1 to
// 24 raised one row, into the one after it on a terminal with these capabilities. It takes
// the scroll, each changed cell's glyph in UTF-8, and to each run of changed cells on a row
// the cheapest move the terminal offers, the runs in their best order, and each frame
// starting where the frame before left the cursor, over the best choice for the whole round.
std::vector<int> LeastRoundBytes(const Capabilities& caps, const std::vector<Cells>& screens);

}  // namespace bench
