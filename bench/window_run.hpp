// The real game played in its window on a virtual X server, every present of the window
// timed: a round without a key, "y", a long round with the planned keys, then "n".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench/plan.hpp"
#include "bench/ticks.hpp"
#include "bench/window_plan.hpp"

namespace bench {

// CPU time of the game and of the X server, read at one moment.
struct CpuSample {
  RealNs at = 0;
  std::int64_t gameNs = 0;
  std::int64_t serverNs = 0;
};

struct WindowRecord {
  RealNs spawned = 0;
  std::vector<RealNs> presents;       // every present of the run
  std::size_t secondRoundFirst = 0;   // index of the second round's first present
  std::array<int, 2> scores{-1, -1};  // as the result line shows them
  int presentsAtPrompt = -1;          // while the first prompt waits, nothing changing
  CpuSample startPace[2];             // around frames 1 to 15 of the second round
  CpuSample tickPace[2];              // around its frames at a tick each
  long peakKb = -1;                   // VmHWM of the game at the second prompt
  int status = -1;
  std::string failure;  // how the game went wrong; empty when it played as it should
};

// lastFrame: the second round's last frame before its crash, as the model plays it.
WindowRecord PlayRealWindow(std::span<const KeyPress> plan, int lastFrame);

}  // namespace bench
