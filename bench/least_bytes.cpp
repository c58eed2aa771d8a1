// The least bytes a round's frames need: the cells that change, the runs they make on their
// rows, and the cheapest order to write them in.
#include "bench/least_bytes.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/glyphs.hpp"

namespace bench {
namespace {

// A change among the codes that light no pixel needs no output.
int Look(std::uint8_t code) { return LightsNoPixel(code) ? 0 : code; }

Cells RaisePlayArea(const Cells& cells) {
  Cells raised = cells;
  for (int row = layout::scrollTop; row < layout::scrollBottom; ++row) raised[row - 1] = cells[row];
  raised[layout::scrollBottom - 1].fill(0);
  return raised;
}

// "struct Cursor" is the terminal's cursor: the screen's Cursor() hides the bare name here.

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

int Cost(const Capabilities& caps, const struct Cursor& from, const Run& to, const Cells& shown) {
  return static_cast<int>(Movement(caps, from, to.row, to.first, shown).size());
}

// Where the cursor may stand after a frame, the least bytes of the round so far that leave
// it there, and the way there: the state before, and this frame's bytes.
struct Ending {
  struct Cursor cursor;
  int total;
  std::size_t before;
  int frameBytes;
};

}  // namespace

std::vector<int> NearestFirstEndings(const Capabilities& caps, const struct Cursor& cursor,
                                     const std::vector<Run>& runs, const Cells& shown) {
  const std::size_t count = runs.size();
  std::vector<int> endings(count, never);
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

std::vector<int> SearchedEndings(const Capabilities& caps, const struct Cursor& cursor,
                                 const std::vector<Run>& runs, const Cells& shown) {
  const std::size_t count = runs.size();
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
std::vector<int> BestEndings(const Capabilities& caps, const struct Cursor& cursor,
                             const std::vector<Run>& runs, const Cells& shown) {
  return runs.size() > searchedRuns ? NearestFirstEndings(caps, cursor, runs, shown)
                                    : SearchedEndings(caps, cursor, runs, shown);
}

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

}  // namespace bench
