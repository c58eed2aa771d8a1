// The benchmark's figures worked out from one run and the model.
// Output per frame against the least it needs, reads and writes per frame, CPU share, frame
// lateness after the tick, start-up time and peak memory.
#include "bench/figures.hpp"

#include <algorithm>
#include <cmath>

#include "harness/session/pty_session.hpp"

namespace bench {
namespace {

// A round's output is its frames, one burst each, then the crash and then the prompt.
constexpr std::size_t burstsAfterFrames = 2;

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::max<std::size_t>(rank, 1) - 1];
}

// Frame k of a round (from 1) is bursts[k - 1] and the model's leastBytes[k - 1]. The model's
// frame counts its own score digits, which the game sends at the start of the next frame's
// output; over a round that evens out.
ByteFigures Bytes(const RoundRecord& round, const ModelRound& model) {
  ByteFigures figures;
  double sum = 0;
  double leastSum = 0;
  for (int frame = 2; frame <= model.score; ++frame) {
    const Burst& burst = round.bursts[static_cast<std::size_t>(frame - 1)];
    const int least = model.leastBytes[static_cast<std::size_t>(frame - 1)];
    ++figures.frames;
    sum += static_cast<double>(burst.bytes);
    leastSum += least;
    figures.max = std::max(figures.max, burst.bytes);
    figures.leastMax = std::max(figures.leastMax, least);
  }
  if (figures.frames > 0) {
    figures.mean = sum / figures.frames;
    figures.leastMean = leastSum / figures.frames;
  }
  return figures;
}

}  // namespace

std::string CheckRun(const RunRecord& run, const Model& model) {
  if (!run.failure.empty()) return run.failure;
  const std::array<const ModelRound*, 2> rounds{&model.noKeys, &model.withKeys};
  for (std::size_t r = 0; r < run.rounds.size(); ++r) {
    const RoundRecord& round = run.rounds[r];
    const int expected = rounds[r]->score;
    const std::string name = "round " + std::to_string(r + 1);
    if (round.score != expected)
      return name + " scored " + std::to_string(round.score) + ", the game's own code " +
             std::to_string(expected);
    if (round.bursts.size() != static_cast<std::size_t>(expected) + burstsAfterFrames)
      return name + " sent its output in " + std::to_string(round.bursts.size()) +
             " bursts, not one per frame and one each for the crash and the prompt (" +
             std::to_string(expected + static_cast<int>(burstsAfterFrames)) + ")";
  }
  return "";
}

Figures ComputeFigures(const RunRecord& run, const Model& model) {
  Figures figures;
  figures.noKeys = Bytes(run.rounds[0], model.noKeys);
  figures.withKeys = Bytes(run.rounds[1], model.withKeys);
  for (std::size_t r = 0; r < run.rounds.size(); ++r)
    figures.roundStartBytes[r] = run.rounds[r].bursts.front().bytes;

  std::vector<double> lateness;
  int playFrames = 0;
  int reads = 0;
  for (const RoundRecord& round : run.rounds) {
    const auto frames = round.bursts.size() - burstsAfterFrames;
    // From frame 2 to the crash, each output follows a frame's wait, which ends on a tick.
    for (std::size_t b = 1; b <= frames; ++b) {
      const Burst& burst = round.bursts[b];
      lateness.push_back(Milliseconds(burst.start - TickBoundaryAtOrBefore(burst.start)));
      if (b == frames) continue;  // the crash is not a play frame
      ++playFrames;
      reads += burst.reads;
      figures.readsMax = std::max(figures.readsMax, burst.reads);
    }
  }
  if (playFrames > 0) figures.readsMean = static_cast<double>(reads) / playFrames;
  figures.lateFrames = static_cast<int>(lateness.size());
  figures.lateMedianMs = Percentile(lateness, 0.5);
  figures.lateP99Ms = Percentile(lateness, 0.99);

  figures.keyRoundBursts = static_cast<int>(run.rounds[1].bursts.size());
  figures.keyRoundWrites = run.keyRoundWrites;
  figures.cpuSeconds = session::CpuSeconds(run.usage);
  figures.wallSeconds = static_cast<double>(run.ended - run.spawned) / 1e9;
  figures.firstFrameMs = Milliseconds(run.rounds[0].bursts.front().start - run.spawned);
  figures.tickWaitMs = Milliseconds(TickBoundaryAfter(run.spawned) - run.spawned);
  figures.peakKb = run.usage.ru_maxrss;
  figures.imagePeakKb = run.imagePeakKb;
  return figures;
}

}  // namespace bench
