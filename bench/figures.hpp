// The benchmark's figures, computed from one run of the real game and the model's frames.
#pragma once

#include <array>
#include <string>

#include "bench/model.hpp"
#include "bench/run.hpp"

namespace bench {

// Output of the play frames of one round: from frame 2, since the first frame of a round
// also carries the terminal's setup or the clearing of the last round.
struct ByteFigures {
  int frames = 0;
  double mean = 0;
  double leastMean = 0;
  std::size_t max = 0;
  int leastMax = 0;
};

struct Figures {
  ByteFigures noKeys;
  ByteFigures withKeys;
  std::array<std::size_t, 2> roundStartBytes{};
  double readsMean = 0;  // reads of the terminal per play frame
  int readsMax = 0;
  int keyRoundBursts = 0;
  long keyRoundWrites = -1;
  double cpuSeconds = 0;
  double wallSeconds = 0;
  int lateFrames = 0;  // outputs that follow a frame's wait
  double lateMedianMs = 0;
  double lateP99Ms = 0;
  double firstFrameMs = 0;  // from the spawn to the first byte of the first frame
  double tickWaitMs = 0;    // from the spawn to the tick boundary the start-up waits for
  long peakKb = 0;          // ru_maxrss
  long imagePeakKb = -1;
};

// What is wrong with the game's play as the run shows it, held against the model; empty when
// nothing is.
std::string CheckRun(const RunRecord& run, const Model& model);

// Only for a run that CheckRun passed.
Figures ComputeFigures(const RunRecord& run, const Model& model);

}  // namespace bench
