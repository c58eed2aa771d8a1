// The game's own code played in-process, and the least output each of its frames needs.
#include "bench/model.hpp"

#include <cstdint>
#include <string>

#include "console/screen.hpp"
#include "game/flow.hpp"
#include "game/program.hpp"
#include "platform/glyphs.hpp"
#include "tests/fake_host.hpp"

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

// Plays frames until the crash, pressing each planned key before the frame that takes it.
ModelRound PlayRound(GameState& game, std::span<const KeyPress> plan) {
  ModelRound round;
  StartRound(game);
  Cells before = ScreenCells();
  for (int frame = 0;; ++frame) {
    for (const KeyPress& press : plan)
      if (press.afterFrame == frame) fake::TypeKeys({std::string(1, press.key)});
    if (!PlayFrame(game)) break;
    const Cells& after = ScreenCells();
    round.leastBytes.push_back(LeastFrameBytes(before, after));
    before = after;
  }
  CrashSequence(game);
  round.score = game.score;
  return round;
}

}  // namespace

int LeastFrameBytes(const Cells& before, const Cells& after) {
  const Cells raised = RaisePlayArea(before);
  int bytes = scrollBytes;
  for (int row = 0; row < layout::rows; ++row) {
    int lastWritten = -2;
    for (int column = 0; column < layout::columns; ++column) {
      if (Look(raised[row][column]) == Look(after[row][column])) continue;
      bytes += static_cast<int>(GlyphUtf8(after[row][column]).size());
      if (column != lastWritten + 1) bytes += moveBytes;
      lastWritten = column;
    }
  }
  return bytes;
}

Model PlayModel(std::span<const KeyPress> plan) {
  fake::Reset();
  GameState game;
  StartGame(game);
  Model model;
  model.noKeys = PlayRound(game, {});
  model.withKeys = PlayRound(game, plan);
  return model;
}

}  // namespace bench
