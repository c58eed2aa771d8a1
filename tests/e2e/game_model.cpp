// The first round played in-process; at the prompt the scripted platform, having no key
// left to give, ends the game the way a closed terminal would.
#include "tests/e2e/game_model.hpp"

#include "console/host.hpp"
#include "console/screen.hpp"
#include "game/flow.hpp"
#include "platform/glyphs.hpp"
#include "tests/fake_host.hpp"

namespace e2e {

namespace {

// Long after the first round's prompt is shown, and long before midnight.
constexpr std::int32_t yesTick = 1000 + 60 * 18;

std::vector<std::string> RowsAtPrompt() {
  try {
    RunGame();
  } catch (const host::TerminalEnd&) {
  }
  std::vector<std::string> rows;
  for (const auto& cells : ScreenCells()) {
    std::string row;
    for (const std::uint8_t code : cells)
      row += code == 0 ? std::string_view(" ") : GlyphUtf8(code);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::vector<std::string> FirstRoundAtPrompt(const std::vector<std::string>& keysAtStart) {
  fake::Reset();
  if (!keysAtStart.empty()) fake::TypeKeys(keysAtStart);
  return RowsAtPrompt();
}

std::vector<std::string> SecondRoundAtPrompt() {
  fake::Reset();
  fake::TypeKeys({"y"}, yesTick);
  return RowsAtPrompt();
}

}  // namespace e2e
