// The game's own code played in-process, and the least output each of its frames needs.
#include "bench/model.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/least_bytes.hpp"
#include "console/screen.hpp"
#include "game/flow.hpp"
#include "game/program.hpp"
#include "harness/scripted/fake_host.hpp"
#include "platform/moves/terminfo.hpp"

namespace bench {
namespace {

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
