// The first round played in-process; at the prompt the scripted platform, having no key
// left to give, ends the game the way a closed terminal would.
#include "tests/e2e/game_model.hpp"

#include "console/host.hpp"
#include "console/screen.hpp"
#include "game/flow.hpp"
#include "platform/glyphs.hpp"
#include "tests/fake_host.hpp"

namespace e2e {

std::vector<std::string> FirstRoundAtPrompt(const std::vector<std::string>& keysAtStart) {
  fake::Reset();
  if (!keysAtStart.empty()) fake::TypeKeys(keysAtStart);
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

}  // namespace e2e
