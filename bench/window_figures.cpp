// The window benchmark's figures: CPU of the game and of the X server at the start pace and
// at a tick a frame, presents per frame and while nothing changes, start-up time and peak
// memory.
#include "bench/window_figures.hpp"

#include <algorithm>

namespace bench {
namespace {

// Presents closer together than this belong to one frame; frames are a tick or more apart.
constexpr RealNs sameFrame = 20'000'000;

double Share(const CpuSample& from, const CpuSample& to, std::int64_t CpuSample::*clock) {
  const RealNs wall = to.at - from.at;
  return wall > 0 ? static_cast<double>(to.*clock - from.*clock) / static_cast<double>(wall) : 0;
}

double Fps(const CpuSample& from, const CpuSample& to, int frames) {
  const RealNs wall = to.at - from.at;
  return wall > 0 ? frames * 1e9 / static_cast<double>(wall) : 0;
}

}  // namespace

std::string CheckWindowRun(const WindowRecord& run, const Model& model) {
  if (!run.failure.empty()) return run.failure;
  if (run.scores[0] != model.noKeys.score)
    return "round 1 scored " + std::to_string(run.scores[0]) + ", the model " +
           std::to_string(model.noKeys.score);
  if (run.scores[1] != model.withKeys.score)
    return "round 2 scored " + std::to_string(run.scores[1]) + ", the model " +
           std::to_string(model.withKeys.score) + " (a key missed its frame?)";
  return "";
}

WindowFigures ComputeWindowFigures(const WindowRecord& run, const Model& model) {
  WindowFigures f;
  f.frames = model.withKeys.score;
  f.startPaceCpu = Share(run.startPace[0], run.startPace[1], &CpuSample::gameNs);
  f.startPaceServerCpu = Share(run.startPace[0], run.startPace[1], &CpuSample::serverNs);
  f.startPaceFps = Fps(run.startPace[0], run.startPace[1], lastStartPaceFrame);
  f.tickPaceCpu = Share(run.tickPace[0], run.tickPace[1], &CpuSample::gameNs);
  f.tickPaceServerCpu = Share(run.tickPace[0], run.tickPace[1], &CpuSample::serverNs);
  f.tickPaceFps = Fps(run.tickPace[0], run.tickPace[1], f.frames - firstTickPaceFrame);
  // The second round's presents up to its last frame's, grouped into frames.
  const auto first = run.presents.begin() + static_cast<std::ptrdiff_t>(run.secondRoundFirst);
  int inFrame = 0;
  for (auto present = first; present != run.presents.end() && *present <= run.tickPace[1].at;
       ++present) {
    const bool sameAsLast = present != first && *present - *(present - 1) < sameFrame;
    inFrame = sameAsLast ? inFrame + 1 : 1;
    f.presentFrames += sameAsLast ? 0 : 1;
    f.presentsMaxPerFrame = std::max(f.presentsMaxPerFrame, inFrame);
    ++f.presents;
  }
  f.presentsAtPrompt = run.presentsAtPrompt;
  if (!run.presents.empty()) f.firstFrameMs = Milliseconds(run.presents.front() - run.spawned);
  f.tickWaitMs = Milliseconds(TickBoundaryAfter(run.spawned) - run.spawned);
  f.peakKb = run.peakKb;
  return f;
}

}  // namespace bench
