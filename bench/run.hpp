// The real game played in a pseudo-terminal, every read of its output timed.
// A round without a key, "y", a round with the planned keys, then "n".
#pragma once

#include <sys/resource.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "bench/plan.hpp"
#include "bench/ticks.hpp"

namespace bench {

// The output of one stretch of the game's work between two waits: the game writes a frame
// in one piece and then sleeps, so its bytes arrive close together, a tick or more apart
// from the next frame's.
struct Burst {
  RealNs start = 0;        // when its first byte was read
  std::size_t offset = 0;  // into RunRecord::output
  std::size_t bytes = 0;
  int reads = 0;  // reads of the terminal it took
};

struct RoundRecord {
  std::vector<Burst> bursts;  // from the first frame to the prompt
  int score = -1;             // as the result line shows it; -1 when it is not shown
};

struct RunRecord {
  std::string term;
  RealNs spawned = 0;
  RealNs ended = 0;                   // when the end of the game was seen
  std::array<RoundRecord, 2> rounds;  // without keys, with keys
  // The game's write() calls from "y" to the second prompt, from /proc/<pid>/io; -1 unknown.
  long keyRoundWrites = -1;
  // The game's peak resident memory at the second prompt, from /proc/<pid>/status; -1 unknown.
  // Unlike ru_maxrss it leaves out the forked copy of the benchmark that ran before the exec.
  long imagePeakKb = -1;
  rusage usage{};
  int status = 0;
  std::string output;
  std::string failure;  // how the game went wrong; empty when it played as it should
};

RunRecord PlayRealGame(const std::string& term, std::span<const KeyPress> plan);

}  // namespace bench
