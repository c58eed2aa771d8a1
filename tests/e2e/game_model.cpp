// What the game's own code shows at its prompts, as the terminal should show it.
#include "tests/e2e/game_model.hpp"

#include "harness/scripted/first_round.hpp"
#include "platform/common/glyphs.hpp"

namespace e2e {

namespace {

std::vector<std::string> Rows(const Cells& screen) {
  std::vector<std::string> rows;
  for (const auto& cells : screen) {
    std::string row;
    for (const std::uint8_t code : cells)
      row += code == 0 ? std::string_view(" ") : GlyphUtf8(code);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::vector<std::string> FirstRoundAtPrompt(const std::vector<std::string>& keysAtStart) {
  return Rows(FirstRoundCells(keysAtStart));
}

std::vector<std::string> SecondRoundAtPrompt() { return Rows(SecondRoundCells()); }

}  // namespace e2e
