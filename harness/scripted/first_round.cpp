// The game's rounds played in-process; at a prompt the scripted platform, having no key left
// to give, ends the game the way a closed terminal would.
#include "harness/scripted/first_round.hpp"

#include "console/host.hpp"
#include "console/screen.hpp"
#include "game/flow.hpp"
#include "harness/scripted/fake_host.hpp"

namespace {

// Long after the first round's prompt is shown, and long before midnight.
constexpr std::int32_t yesTick = 1000 + 60 * 18;

Cells CellsAtPrompt() {
  try {
    RunGame();
  } catch (const host::OutsideEnd&) {
  }
  return ScreenCells();
}

}  // namespace

Cells FirstRoundCells(const std::vector<std::string>& keysAtStart) {
  fake::Reset();
  if (!keysAtStart.empty()) fake::TypeKeys(keysAtStart);
  return CellsAtPrompt();
}

Cells SecondRoundCells(const std::vector<std::string>& keysAfterYes) {
  fake::Reset();
  std::vector<std::string> keys{"y"};
  keys.insert(keys.end(), keysAfterYes.begin(), keysAfterYes.end());
  fake::TypeKeys(keys, yesTick);
  return CellsAtPrompt();
}
