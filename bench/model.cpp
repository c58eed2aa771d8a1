// The game's own code played in-process, and the least output each of its frames needs.
#include "bench/model.hpp"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "game/flow.hpp"
#include "game/program.hpp"
#include "harness/scripted/fake_host.hpp"
#include "platform/common/glyphs.hpp"
#include "platform/moves/terminfo.hpp"

namespace bench {
namespace {

// Codes 0, 32 and 255 all show an empty cell: a change among them needs no output.
int Look(std::uint8_t code) { return code == 0 || code == 32 || code == 255 ? 0 : code; }

Cells RaisePlayArea(const Cells& cells) {
  Cells raised = cells;
  for (int row = layout::scrollTop; row < layout::scrollBottom; ++row) raised[row - 1] = cells[row];
  raised[layout::scrollBottom - 1].fill(0);
  return raised;
}

// "struct Cursor" is the terminal's cursor: the screen's Cursor() hides the bare name here.

// Consecutive changed cells of one row, written in one go.
struct Run {
  int row;
  int first;
  int last;
};

std::vector<Run> ChangedRuns(const Cells& raised, const Cells& after, int& glyphBytes) {
  std::vector<Run> runs;
  for (int row = 0; row < layout::rows; ++row)
    for (int column = 0; column < layout::columns; ++column) {
      if (Look(raised[row][column]) == Look(after[row][column])) continue;
      glyphBytes += static_cast<int>(GlyphUtf8(after[row][column]).size());
      if (!runs.empty() && runs.back().row == row && runs.back().last == column - 1)
        runs.back().last = column;
      else
        runs.push_back({row, column, column});
    }
  return runs;
}

struct Cursor After(const struct Cursor& cursor, const Run& run) {
  struct Cursor after = cursor;
  after.row = run.row;
  after.column = run.last;
  Advance(after);
  return after;
}

// Past this many runs the best order is not searched: the nearest run is taken each time.
constexpr std::size_t searchedRuns = 14;
constexpr int never = INT_MAX / 2;

int Cost(const Capabilities& caps, const struct Cursor& from, const Run& to, const Cells& shown) {
  return static_cast<int>(Movement(caps, from, to.row, to.first, shown).size());
}

// The moves' bytes of the cheapest order of the runs from the cursor, for each run that the
// order may end with: over every order, by the best cost of each set of runs ending in each.
std::vector<int> BestEndings(const Capabilities& caps, const struct Cursor& cursor,
                             const std::vector<Run>& runs, const Cells& shown) {
  const std::size_t count = runs.size();
  std::vector<int> endings(count, never);
  if (count > searchedRuns) {
    int bytes = 0;
    struct Cursor at = cursor;
    std::vector<bool> done(count, false);
    std::size_t last = 0;
    for (std::size_t step = 0; step < count; ++step) {
      std::size_t nearest = count;
      for (std::size_t i = 0; i < count; ++i)
        if (!done[i] && (nearest == count ||
                         Cost(caps, at, runs[i], shown) < Cost(caps, at, runs[nearest], shown)))
          nearest = i;
      bytes += Cost(caps, at, runs[nearest], shown);
      done[nearest] = true;
      at = After(at, runs[nearest]);
      last = nearest;
    }
    endings[last] = bytes;
    return endings;
  }
  std::vector<std::vector<int>> between(count, std::vector<int>(count, 0));
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = 0; j < count; ++j)
      if (i != j) between[i][j] = Cost(caps, After(cursor, runs[i]), runs[j], shown);
  const std::size_t sets = std::size_t{1} << count;
  std::vector<std::vector<int>> best(sets, std::vector<int>(count, never));
  for (std::size_t i = 0; i < count; ++i)
    best[std::size_t{1} << i][i] = Cost(caps, cursor, runs[i], shown);
  for (std::size_t set = 1; set < sets; ++set)
    for (std::size_t last = 0; last < count; ++last) {
      if (best[set][last] == never) continue;
      for (std::size_t next = 0; next < count; ++next) {
        if ((set & (std::size_t{1} << next)) != 0) continue;
        int& to = best[set | (std::size_t{1} << next)][next];
        to = std::min(to, best[set][last] + between[last][next]);
      }
    }
  return best[sets - 1];
}

// Where the cursor may stand after a frame, the least bytes of the round so far that leave
// it there, and the way there: the state before, and this frame's bytes.
struct Ending {
  struct Cursor cursor;
  int total;
  std::size_t before;
  int frameBytes;
};

// Plays frames until the crash, pressing each planned key before the frame that takes it.
ModelRound PlayRound(GameState& game, std::span<const KeyPress> plan, const Capabilities& caps) {
  ModelRound round;
  StartRound(game);
  std::vector<Cells> screens{ScreenCells()};
  for (int frame = 0;; ++frame) {
    for (const KeyPress& press : plan)
      if (press.afterFrame == frame) fake::TypeKeys({std::string(1, press.key)});
    if (!PlayFrame(game)) break;
    screens.push_back(ScreenCells());
  }
  CrashSequence(game);
  round.score = game.score;
  round.leastBytes = LeastRoundBytes(caps, screens);
  return round;
}

}  // namespace

std::vector<int> LeastRoundBytes(const Capabilities& caps, const std::vector<Cells>& screens) {
  // A round starts on a cleared screen, the cursor's place not known.
  std::vector<std::vector<Ending>> endings{{{PlaceArea({layout::rows, layout::columns}), 0, 0, 0}}};
  // A scroll up leaves the cursor where it is; a line feed on the region's last row needs
  // the cursor there, which the runs' moves are charged for.
  const int scroll =
      static_cast<int>(caps.indn.empty() ? caps.ind.size() : Format(caps.indn, 1).size());
  for (std::size_t frame = 1; frame < screens.size(); ++frame) {
    int fixed = scroll;
    const std::vector<Run> runs =
        ChangedRuns(RaisePlayArea(screens[frame - 1]), screens[frame], fixed);
    const std::vector<Ending>& last = endings.back();
    std::vector<Ending> next;
    if (runs.empty()) {
      for (std::size_t i = 0; i < last.size(); ++i)
        next.push_back({last[i].cursor, last[i].total + fixed, i, fixed});
    } else {
      for (const Run& run : runs) next.push_back({After(last[0].cursor, run), never, 0, 0});
      for (std::size_t i = 0; i < last.size(); ++i) {
        const std::vector<int> moves = BestEndings(caps, last[i].cursor, runs, screens[frame]);
        for (std::size_t j = 0; j < runs.size(); ++j) {
          const int bytes = fixed + moves[j];
          if (moves[j] < never && last[i].total + bytes < next[j].total) {
            next[j].total = last[i].total + bytes;
            next[j].before = i;
            next[j].frameBytes = bytes;
          }
        }
      }
    }
    endings.push_back(std::move(next));
  }
  std::vector<int> least(screens.size() - 1);
  const auto& final = endings.back();
  std::size_t at = static_cast<std::size_t>(
      std::min_element(final.begin(), final.end(),
                       [](const Ending& a, const Ending& b) { return a.total < b.total; }) -
      final.begin());
  for (std::size_t frame = screens.size() - 1; frame >= 1; --frame) {
    least[frame - 1] = endings[frame][at].frameBytes;
    at = endings[frame][at].before;
  }
  return least;
}

Model PlayModel(std::span<const KeyPress> plan, const char* term) {
  setenv("TERM", term, 1);
  std::string why;
  if (!LoadTerminfo(STDOUT_FILENO, why)) return {};
  Capabilities caps = ReadCapabilities();
  caps.utf8 = true;  // as in the real run's locale
  fake::Reset();
  GameState game;
  StartGame(game);
  Model model;
  model.noKeys = PlayRound(game, {}, caps);
  model.withKeys = PlayRound(game, plan, caps);
  return model;
}

}  // namespace bench
