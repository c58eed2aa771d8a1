// The window benchmark's figures, computed from one run of the real game in its window.
#pragma once

#include <string>

#include "bench/model.hpp"
#include "bench/window_run.hpp"

namespace bench {

struct WindowFigures {
  double startPaceCpu = 0;  // share of one core, frames 1 to 15 of the second round
  double startPaceServerCpu = 0;
  double startPaceFps = 0;
  double tickPaceCpu = 0;  // the frames at a tick each
  double tickPaceServerCpu = 0;
  double tickPaceFps = 0;
  int frames = 0;         // the second round's frames
  int presents = 0;       // up to the second round's last frame
  int presentFrames = 0;  // the frames they fall in: presents within 20 ms are one frame's
  int presentsMaxPerFrame = 0;
  int presentsAtPrompt = 0;
  double firstFrameMs = 0;
  double tickWaitMs = 0;
  long peakKb = 0;
};

// What is wrong with the run, held against the model; empty when nothing is.
std::string CheckWindowRun(const WindowRecord& run, const Model& model);

WindowFigures ComputeWindowFigures(const WindowRecord& run, const Model& model);

}  // namespace bench
