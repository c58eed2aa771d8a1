// Playing the real game in its window on a virtual X server, and keeping the times of its
// presents and its CPU time at the two paces.
#include "bench/window_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "bench/peak_memory.hpp"
#include "bench/score.hpp"
#include "harness/desktop/desktop.hpp"

namespace bench {
namespace {

using desktop::Millis;
using Clock = std::chrono::steady_clock;

// The crash pause is 0.75 s without a present: longer than that, the round is over.
constexpr Millis quiet{1500};
constexpr Millis roundDeadline{120000};
constexpr Millis promptWatch{1000};
// 1 ms past a tick boundary, so each run starts with nearly a whole tick of about 54.9 ms still to
// wait.
constexpr RealNs spawnPastBoundary = 1'000'000;
constexpr int promptRow = 23;
constexpr int resultRow = 22;
constexpr std::string_view prompt = "Play again? (y/n)";

// The presents the probe has told of within the wait; false when the probe is gone.
bool ReadPresents(int probe, std::vector<RealNs>& presents, Millis wait) {
  struct pollfd ready {
    probe, POLLIN, 0
  };
  // A timeout counts as no presents yet, not as the probe being gone.
  if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
  RealNs times[64];
  const ssize_t got = read(probe, times, sizeof times);
  // read gives 0 once every write end of the pipe is closed, which is how the game's end shows.
  if (got <= 0) return false;
  // The pipe carries bare 8-byte times: 24 bytes read are 3 presents.
  presents.insert(presents.end(), times, times + got / static_cast<ssize_t>(sizeof(RealNs)));
  return true;
}

// The first number in schedstat is the time spent on the CPU in nanoseconds; -1 stays when the
// file cannot be opened.
std::int64_t CpuNs(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  std::int64_t ns = -1;
  schedstat >> ns;
  return ns;
}

int ShownScore(const Cells& cells) { return ScoreInRow(desktop::RowText(cells, resultRow)); }

struct Play {
  const desktop::XServer& server;
  desktop::Game& game;
  unsigned long window;
  int probe;
  WindowRecord& record;

  CpuSample Sample() const { return {RealNow(), CpuNs(game.pid), CpuNs(server.pid)}; }

  // Until the presents stop for longer than the crash pause: the round is at its prompt.
  // Each present of the round is one frame until the crash; planned keys go after theirs.
  std::string PlayRound(std::size_t first, std::span<const KeyPress> plan, int lastFrame) {
    const auto until = Clock::now() + roundDeadline;
    std::size_t nextKey = 0;
    // Index of the next present to handle; starting at first leaves out those of an earlier round
    // and of its prompt.
    std::size_t answered = first;
    auto lastPresent = Clock::now();
    for (;;) {
      const std::size_t before = record.presents.size();
      // The short wait lets the loop come round to the two time checks below even when nothing is
      // presented.
      if (!ReadPresents(probe, record.presents, Millis{20})) return "the game ended";
      if (record.presents.size() > before) lastPresent = Clock::now();
      for (; answered < record.presents.size(); ++answered) {
        const int frame = static_cast<int>(answered - first) + 1;
        // A lastFrame of 0 turns sampling off. The start pace is measured from the present of
        // frame 1 to that of frame 16, which spans 15 frame intervals.
        if (lastFrame > 0 && frame == 1) record.startPace[0] = Sample();
        if (lastFrame > 0 && frame == lastStartPaceFrame + 1) record.startPace[1] = Sample();
        if (lastFrame > 0 && frame == firstTickPaceFrame) record.tickPace[0] = Sample();
        if (lastFrame > 0 && frame == lastFrame) record.tickPace[1] = Sample();
        // At most one key goes out for a frame, so the plan has to rise strictly: with two keys
        // for frame 30 the second would never match, and the round would end with it unsent.
        if (nextKey < plan.size() && plan[nextKey].afterFrame == frame)
          desktop::Type(server, window, std::string(1, plan[nextKey++].key));
      }
      // Two presents are needed before silence counts, so a slow start is not taken for the end of
      // the round.
      if (record.presents.size() > first + 1 && Clock::now() - lastPresent > quiet) break;
      if (Clock::now() > until)
        return "no prompt within " + std::to_string(roundDeadline.count()) + " ms";
    }
    if (nextKey < plan.size()) return "the round ended before its planned keys";
    const Cells cells = desktop::ShownCells(server, window);
    if (!desktop::RowText(cells, promptRow).starts_with(prompt)) return "no prompt shown";
    return "";
  }
};

}  // namespace

WindowRecord PlayRealWindow(std::span<const KeyPress> plan, int lastFrame) {
  WindowRecord record;
  desktop::XServer server;
  std::string why;
  if (!desktop::StartXServer(server, why)) {
    record.failure = why;
    return record;
  }
  int probe[2];
  if (pipe(probe) != 0) {
    record.failure = "no pipe";
    return record;
  }
  // Only the read end closes on exec; the game has to inherit the write end, whose number it gets
  // in MIRVAL_PRESENT_FD.
  fcntl(probe[0], F_SETFD, FD_CLOEXEC);
  const std::vector<std::string> environment{"LD_PRELOAD=" MIRVAL_PRESENT_PROBE,
                                             "MIRVAL_PRESENT_FD=" + std::to_string(probe[1]),
                                             "TZ=UTC"};
  desktop::Game game;
  SleepPastTickBoundary(spawnPastBoundary);
  record.spawned = RealNow();
  const bool started = desktop::StartGame(game, {"--window"}, server.display, environment);
  // Held open here, this copy would keep read from ever reporting the end of the game.
  close(probe[1]);
  const auto window = started ? desktop::FindWindow(server, game.pid) : std::nullopt;
  if (!window) {
    record.failure = "no window";
    close(probe[0]);
    return record;
  }
  Play play{server, game, *window, probe[0], record};

  if (const std::string wrong = play.PlayRound(0, {}, 0); !wrong.empty())
    record.failure = "round 1: " + wrong;
  record.scores[0] = ShownScore(desktop::ShownCells(server, *window));
  if (record.failure.empty()) {
    const std::size_t before = record.presents.size();
    for (auto until = Clock::now() + promptWatch; Clock::now() < until;)
      ReadPresents(probe[0], record.presents, Millis{50});
    record.presentsAtPrompt = static_cast<int>(record.presents.size() - before);
    // Taken after the watch, so that presents at the prompt are not counted as frames of the
    // second round.
    record.secondRoundFirst = record.presents.size();
    desktop::Type(server, *window, "y");
    if (const std::string wrong = play.PlayRound(record.secondRoundFirst, plan, lastFrame);
        !wrong.empty())
      record.failure = "round 2: " + wrong;
  }
  record.scores[1] = ShownScore(desktop::ShownCells(server, *window));
  // Read before "n" is typed, while the process still has its entry in /proc.
  record.peakKb = PeakResidentKb(game.pid);
  if (record.failure.empty()) {
    desktop::Type(server, *window, "n");
    if (!desktop::WaitForEnd(game)) record.failure = "the game did not end on \"n\"";
    record.status = game.status;
    if (record.failure.empty() && !(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0))
      record.failure = "the game did not end with status 0";
  }
  close(probe[0]);
  return record;
}

}  // namespace bench
