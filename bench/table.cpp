// The benchmark's table and the frame-by-frame listing of the game's output.
#include "bench/table.hpp"

#include <cstdio>

namespace bench {
namespace {

// The targets.
constexpr double maxBytesNoKeys = 60;
constexpr double maxBytesRatio = 1.10;
// A fraction of one core, so 0.005 allows 5 ms of CPU in each second; the row multiplies it by 100
// to show 0.5 %.
constexpr double maxCpuShare = 0.005;
// A lone Escape wakes the game once and is finished within the frame's wait.
constexpr double maxEscapeFloodCpuShare = 0.02;
constexpr double maxLateMedianMs = 1;
constexpr double maxLateP99Ms = 5;
constexpr double maxStartBeyondTickMs = 10;
// The bound itself fails, as the check is a strict less-than. The row spells out "4 MB" as plain
// text, so the two have to change together.
constexpr long maxPeakKb = 4096;
constexpr double maxWindowStartPaceCpu = 0.005;
constexpr double maxWindowTickPaceCpu = 0.02;
constexpr double minTickPaceFps = 18;
constexpr double maxWindowStartBeyondTickMs = 60;
constexpr long maxWindowPeakKb = 16384;

// Rounds for display only; the verdicts compare the unrounded values. A ratio of 1.104 is shown as
// 1.10 and still fails a bound of 1.10.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

std::string Ratio(double measured, double least) {
  return least > 0 ? Fixed(measured / least, 2) : "-";
}

// Only the mean is judged. The row for the largest frame gets "-" as its result, which AllPass
// lets through.
void AddByteRows(std::vector<Row>& rows, const std::string& term, const std::string& round,
                 const ByteFigures& bytes) {
  const std::string frames = " (" + std::to_string(bytes.frames) + " frames)";
  // The test for a least above 0 comes first, so a missing least fails the row and nothing is
  // divided by zero.
  const bool pass = bytes.leastMean > 0 && bytes.mean / bytes.leastMean <= maxBytesRatio;
  rows.push_back({term, "bytes/frame mean / least, " + round + frames,
                  Fixed(bytes.mean, 1) + " / " + Fixed(bytes.leastMean, 1),
                  "ratio <= " + Fixed(maxBytesRatio, 2), Ratio(bytes.mean, bytes.leastMean),
                  Verdict(pass)});
  rows.push_back({term, "bytes/frame max / least, " + round,
                  std::to_string(bytes.max) + " / " + std::to_string(bytes.leastMax), "",
                  Ratio(static_cast<double>(bytes.max), bytes.leastMax), "-"});
}

// Makes terminal output printable: the bytes 1b 5b 48 come out as \e[H and a newline as \x0a. A
// zero byte becomes \x00, so PrintFrames can pass the result to %s without its being cut short.
std::string Escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // Where char is signed, a UTF-8 byte such as 0xe2 would be negative and land in the control
    // range below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      text += "\\e";
    } else if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      text += code;
    } else {
      text += c;  // UTF-8 passes as it is
    }
  }
  return text;
}

}  // namespace

void AddRows(std::vector<Row>& rows, const std::string& term, const Figures& f) {
  rows.push_back({term, "bytes/frame mean, no-key round", Fixed(f.noKeys.mean, 1),
                  "<= " + Fixed(maxBytesNoKeys, 0), "", Verdict(f.noKeys.mean <= maxBytesNoKeys)});
  AddByteRows(rows, term, "no-key round", f.noKeys);
  AddByteRows(rows, term, "key round", f.withKeys);
  rows.push_back(
      {term, "bytes of each round's first frame",
       std::to_string(f.roundStartBytes[0]) + " / " + std::to_string(f.roundStartBytes[1]),
       "terminal setup; clearing the last round", "", "-"});
  // One frame that took two reads fails the row, however close the mean is to 1.
  rows.push_back({term, "reads/frame, mean / max",
                  Fixed(f.readsMean, 2) + " / " + std::to_string(f.readsMax),
                  "target 1 write/frame", "", Verdict(f.readsMax == 1)});
  // An unknown count of -1 gives "-" as the result, so a system without that figure does not fail
  // on this row.
  const bool writesKnown = f.keyRoundWrites >= 0;
  // For display only, as the verdict compares the two counts: 1001 writes for 1000 bursts shows
  // 1.00 and fails.
  const double writesPerBurst = writesKnown && f.keyRoundBursts > 0
                                    ? static_cast<double>(f.keyRoundWrites) / f.keyRoundBursts
                                    : 0;
  rows.push_back({term, "write() calls/burst, key round",
                  writesKnown ? Fixed(writesPerBurst, 2) + " (" + std::to_string(f.keyRoundWrites) +
                                    " / " + std::to_string(f.keyRoundBursts) + ")"
                              : "unknown",
                  "target 1", "",
                  writesKnown ? Verdict(f.keyRoundWrites == f.keyRoundBursts) : "-"});
  const double share = f.wallSeconds > 0 ? f.cpuSeconds / f.wallSeconds : 0;
  rows.push_back({term, "CPU s per wall s",
                  Fixed(share * 100, 3) + " % (" + Fixed(f.cpuSeconds, 3) + " s / " +
                      Fixed(f.wallSeconds, 1) + " s)",
                  "<= " + Fixed(maxCpuShare * 100, 1) + " % of one core", "",
                  Verdict(share <= maxCpuShare)});
  rows.push_back({term, "frame lateness after tick, median of " + std::to_string(f.lateFrames),
                  Fixed(f.lateMedianMs, 3) + " ms", "<= " + Fixed(maxLateMedianMs, 0) + " ms", "",
                  Verdict(f.lateMedianMs <= maxLateMedianMs)});
  rows.push_back({term, "frame lateness after tick, p99", Fixed(f.lateP99Ms, 3) + " ms",
                  "<= " + Fixed(maxLateP99Ms, 0) + " ms", "",
                  Verdict(f.lateP99Ms <= maxLateP99Ms)});
  // Not judged, because part of this time is the wait for the next tick, which the row below takes
  // off.
  rows.push_back({term, "start to first frame", Fixed(f.firstFrameMs, 2) + " ms",
                  "start-up tick wait " + Fixed(f.tickWaitMs, 2) + " ms", "", "-"});
  // With the first frame at 58 ms and a tick wait of 54 ms, 4 ms lie beyond the tick and pass the
  // bound of 10.
  const double beyond = f.firstFrameMs - f.tickWaitMs;
  rows.push_back({term, "start to first frame, beyond the tick wait", Fixed(beyond, 2) + " ms",
                  "<= " + Fixed(maxStartBeyondTickMs, 0) + " ms", "",
                  Verdict(beyond <= maxStartBeyondTickMs)});
  // Only peakKb is judged; the peak since exec stands beside it and shows as -1 when unknown.
  rows.push_back(
      {term, "peak resident memory (ru_maxrss)",
       std::to_string(f.peakKb) + " kB; " + std::to_string(f.imagePeakKb) + " kB since exec",
       "< " + std::to_string(maxPeakKb) + " kB (4 MB)", "", Verdict(f.peakKb < maxPeakKb)});
}

void AddWindowRows(std::vector<Row>& rows, const WindowFigures& f) {
  const std::string where = "window";
  const auto percent = [](double share) { return Fixed(share * 100, 3) + " %"; };
  rows.push_back({where, "CPU of the game, start pace (" + Fixed(f.startPaceFps, 1) + " frames/s)",
                  percent(f.startPaceCpu),
                  "<= " + Fixed(maxWindowStartPaceCpu * 100, 1) + " % of one core", "",
                  Verdict(f.startPaceCpu <= maxWindowStartPaceCpu)});
  rows.push_back({where, "CPU of the X server then", percent(f.startPaceServerCpu),
                  "apart from the game", "", "-"});
  // Both halves have to hold, so that drawing fewer frames cannot pass on low CPU alone: 1.5 % at
  // 18.2 frames/s passes, 1.5 % at 17 fails.
  rows.push_back(
      {where, "CPU of the game, a tick a frame (" + Fixed(f.tickPaceFps, 1) + " frames/s)",
       percent(f.tickPaceCpu),
       "<= " + Fixed(maxWindowTickPaceCpu * 100, 1) + " % at >= " + Fixed(minTickPaceFps, 0) +
           " frames/s",
       "", Verdict(f.tickPaceCpu <= maxWindowTickPaceCpu && f.tickPaceFps >= minTickPaceFps)});
  rows.push_back({where, "CPU of the X server then", percent(f.tickPaceServerCpu),
                  "apart from the game", "", "-"});
  // The two conditions catch different things: a largest count above 1 means a frame was presented
  // twice, and a number of groups other than the round's frames means presents were missing, extra
  // or too close together to be told apart.
  rows.push_back(
      {where, "presents/frame, key round (" + std::to_string(f.frames) + " frames)",
       Fixed(f.presentFrames > 0 ? static_cast<double>(f.presents) / f.presentFrames : 0, 2) +
           " (" + std::to_string(f.presents) + " / " + std::to_string(f.presentFrames) + "), max " +
           std::to_string(f.presentsMaxPerFrame),
       "target 1", "", Verdict(f.presentsMaxPerFrame == 1 && f.presentFrames == f.frames)});
  rows.push_back({where, "presents while the prompt waits 1 s", std::to_string(f.presentsAtPrompt),
                  "target 0 (nothing changed)", "", Verdict(f.presentsAtPrompt == 0)});
  rows.push_back({where, "start to first frame", Fixed(f.firstFrameMs, 2) + " ms",
                  "start-up tick wait " + Fixed(f.tickWaitMs, 2) + " ms", "", "-"});
  const double beyond = f.firstFrameMs - f.tickWaitMs;
  rows.push_back({where, "start to first frame, beyond the tick wait", Fixed(beyond, 2) + " ms",
                  "<= " + Fixed(maxWindowStartBeyondTickMs, 0) + " ms", "",
                  Verdict(beyond <= maxWindowStartBeyondTickMs)});
  // A peak of 0 or below counts as no reading and fails, where the upper bound alone would let it
  // pass.
  rows.push_back({where, "peak resident memory (VmHWM)", std::to_string(f.peakKb) + " kB",
                  "<= " + std::to_string(maxWindowPeakKb) + " kB (16 MB)", "",
                  Verdict(f.peakKb > 0 && f.peakKb <= maxWindowPeakKb)});
}

// The verdict rests on the wake-ups alone; the CPU time, turned from nanoseconds into
// milliseconds, is context.
void AddNoticeRow(std::vector<Row>& rows, const std::string& term, const NoticeRecord& notice) {
  rows.push_back({term,
                  "wake-ups while the notice waits (80x24), " + Fixed(notice.seconds, 1) + " s",
                  std::to_string(notice.wakeUps) + " (CPU " +
                      Fixed(static_cast<double>(notice.cpuNs) / 1e6, 3) + " ms)",
                  "target 0", "", Verdict(notice.wakeUps == 0)});
}

void AddEscapeFloodRow(std::vector<Row>& rows, const std::string& term,
                       const EscapeFloodRecord& flood) {
  const std::string figure = "CPU s per wall s, an Escape every 15 ms";
  if (!flood.failure.empty()) {
    AddNotMeasured(rows, term, figure, flood.failure);
    return;
  }
  const double cpuSeconds = static_cast<double>(flood.cpuNs) / 1e9;
  const double share = flood.seconds > 0 ? cpuSeconds / flood.seconds : 0;
  rows.push_back({term, figure,
                  Fixed(share * 100, 3) + " % (" + Fixed(cpuSeconds, 3) + " s / " +
                      Fixed(flood.seconds, 1) + " s, " + std::to_string(flood.escapes) +
                      " Escapes)",
                  "<= " + Fixed(maxEscapeFloodCpuShare * 100, 1) + " % of one core", "",
                  Verdict(share <= maxEscapeFloodCpuShare)});
}

// The reason goes in the column that otherwise holds the target. The result is the constant that
// AllPass and AnyNotMeasured look for, so such a row keeps the benchmark from passing.
void AddNotMeasured(std::vector<Row>& rows, const std::string& term, const std::string& part,
                    const std::string& why) {
  rows.push_back({term, part, notMeasured, why, "", notMeasured});
}

void PrintTable(const std::vector<Row>& rows) {
  std::printf("| TERM | figure | measured | least / target | ratio | result |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Row& row : rows)
    std::printf("| %s | %s | %s | %s | %s | %s |\n", row.term.c_str(), row.figure.c_str(),
                row.measured.c_str(), row.against.c_str(), row.ratio.c_str(), row.result.c_str());
}

// Rows with "-" do not count against the run, and an empty table passes.
bool AllPass(const std::vector<Row>& rows) {
  for (const Row& row : rows)
    if (row.result == "FAIL" || row.result == notMeasured) return false;
  return true;
}

bool AnyNotMeasured(const std::vector<Row>& rows) {
  for (const Row& row : rows)
    if (row.result == notMeasured) return true;
  return false;
}

// Pairs burst b of a round with entry b of the model's leastBytes, so the two lists have to run
// frame by frame from the same first frame.
void PrintFrames(const RunRecord& run, const Model& model) {
  // In the order of RunRecord::rounds, without keys first, since the loop uses one index for both.
  const std::array<const ModelRound*, 2> rounds{&model.noKeys, &model.withKeys};
  for (std::size_t r = 0; r < run.rounds.size(); ++r) {
    const auto& bursts = run.rounds[r].bursts;
    for (std::size_t b = 0; b < bursts.size(); ++b) {
      const Burst& burst = bursts[b];
      const auto& least = rounds[r]->leastBytes;
      std::printf("TERM=%s round %zu burst %zu: %zu bytes in %d reads", run.term.c_str(), r + 1,
                  b + 1, burst.bytes, burst.reads);
      // A round can have more bursts than the model has frames; the extra ones are listed without
      // a least.
      if (b < least.size()) std::printf(", least %d", least[b]);
      std::printf(", %.3f ms after its tick\n  %s\n",
                  Milliseconds(burst.start - TickBoundaryAtOrBefore(burst.start)),
                  Escaped(std::string_view(run.output).substr(burst.offset, burst.bytes)).c_str());
    }
  }
}

}  // namespace bench
