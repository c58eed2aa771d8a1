// Playing the real game in a pseudo-terminal and keeping the times of its output.
#include "bench/run.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "bench/peak_memory.hpp"
#include "bench/score.hpp"
#include "harness/session/pty_session.hpp"
#include "harness/session/vterm_screen.hpp"

namespace bench {
namespace {

using session::Millis;
using session::SteadyClock;

// Reads closer together than this belong to one burst; frames are at least a tick apart.
constexpr Millis burstGap{10};
// A planned key goes this long after its frame's output, well inside the frame's wait.
constexpr Millis keyDelay{10};
constexpr Millis roundDeadline{120000};
constexpr Millis exitDeadline{5000};
// Spawned just past a tick boundary, the game's start-up waits for the next one.
constexpr RealNs spawnPastBoundary = 1'000'000;
constexpr std::string_view prompt = "Play again? (y/n)";

int ShownScore(const session::Screen& screen) {
  for (int row = 0; row < screen.rows; ++row) {
    const int score = ScoreInRow(session::RowText(screen, row));
    if (score >= 0) return score;
  }
  return -1;
}

bool StartsBurst(const session::Session& session, std::size_t chunk, std::size_t first) {
  return chunk == first || session.chunks[chunk].at - session.chunks[chunk - 1].at > burstGap;
}

// Pumps the output until the round's prompt shows, pressing each planned key during the wait
// of its frame; what went wrong, or "". The round's output starts at chunk `first`; the last
// round's prompt stays on the screen until the new round's first frame.
std::string PlayToPrompt(session::Session& session, std::span<const KeyPress> plan,
                         std::size_t first) {
  const auto until = SteadyClock::now() + roundDeadline;
  std::size_t seen = first;
  std::size_t nextKey = 0;
  int frame = 0;
  SteadyClock::time_point frameAt{};
  for (;;) {
    for (; seen < session.chunks.size(); ++seen) {
      if (!StartsBurst(session, seen, first)) continue;
      ++frame;
      frameAt = session.chunks[seen].at;
    }
    if (frame >= 2 && session::ScreenShows(session.screen, prompt)) return "";
    if (session.exited) return "the game ended before the prompt";
    if (SteadyClock::now() >= until)
      return "no prompt within " + std::to_string(roundDeadline.count()) + " ms";
    Millis timeout{50};
    if (nextKey < plan.size() && plan[nextKey].afterFrame < frame)
      return "the benchmark was too slow to press its key after frame " +
             std::to_string(plan[nextKey].afterFrame);
    if (nextKey < plan.size() && plan[nextKey].afterFrame == frame) {
      const auto due = frameAt + keyDelay;
      if (SteadyClock::now() >= due) {
        if (!session::Send(session, std::string(1, plan[nextKey++].key)))
          return "the terminal took no key";
        continue;
      }
      timeout = std::chrono::duration_cast<Millis>(due - SteadyClock::now()) + Millis{1};
    }
    session::Pump(session, timeout);
  }
}

std::vector<Burst> Bursts(const session::Session& session, const ClockPair& clocks,
                          std::size_t first, std::size_t end) {
  std::vector<Burst> bursts;
  std::size_t offset = 0;
  for (std::size_t chunk = 0; chunk < end; ++chunk) {
    const auto& read = session.chunks[chunk];
    if (chunk >= first) {
      if (StartsBurst(session, chunk, first))
        bursts.push_back({ToReal(clocks, read.at), offset, 0, 0});
      bursts.back().bytes += read.size;
      ++bursts.back().reads;
    }
    offset += read.size;
  }
  return bursts;
}

long WriteCalls(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscw:") return value;
  return -1;
}

}  // namespace

RunRecord PlayRealGame(const std::string& term, std::span<const KeyPress> plan) {
  RunRecord run;
  run.term = term;
  session::SessionOptions options;
  options.term = term;
  options.timeZone = "UTC";
  const ClockPair clocks = PairClocks();
  SleepPastTickBoundary(spawnPastBoundary);
  run.spawned = RealNow();
  const auto session = session::Start(options);
  if (!session || session->pid < 0) {
    run.failure = "the game did not start";
    return run;
  }
  session::Session& s = *session;

  if (const std::string wrong = PlayToPrompt(s, {}, 0); !wrong.empty())
    run.failure = "round 1: " + wrong;
  const std::size_t keyRoundStart = s.chunks.size();
  run.rounds[0] = {Bursts(s, clocks, 0, keyRoundStart), ShownScore(s.screen)};
  const long writesBefore = WriteCalls(s.pid);

  if (run.failure.empty()) {
    session::Send(s, "y");
    if (const std::string wrong = PlayToPrompt(s, plan, keyRoundStart); !wrong.empty())
      run.failure = "round 2: " + wrong;
  }
  const std::size_t endStart = s.chunks.size();
  run.rounds[1] = {Bursts(s, clocks, keyRoundStart, endStart), ShownScore(s.screen)};
  const long writesAfter = WriteCalls(s.pid);
  if (writesBefore >= 0 && writesAfter >= 0) run.keyRoundWrites = writesAfter - writesBefore;
  run.imagePeakKb = PeakResidentKb(s.pid);

  if (run.failure.empty()) {
    session::Send(s, "n");
    if (!session::WaitForExit(s, exitDeadline)) run.failure = "the game did not end on \"n\"";
  }
  run.ended = RealNow();
  run.usage = s.usage;
  run.status = s.status;
  run.output = s.output;
  if (run.failure.empty() && !(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0))
    run.failure = "the game " + session::DescribeStatus(s.status) + ", not with status 0";
  return run;
}

}  // namespace bench
