// Writes, as JSON on standard output, the PC's glyphs and the screen the in-process game shows
// at a replay prompt: what the page's canvas is read back with and held against.
// expected_screen first [KEY...]: the first round, the keys waiting at the start;
// expected_screen second: the first round answered with "y", the second without keys.
#include <cstdio>
#include <string>
#include <vector>

#include "harness/scripted/first_round.hpp"
#include "platform/common/pc_font.hpp"

namespace {

// What reading a picture back can tell of a code: the lowest code with the same glyph.
int ShownCode(std::uint8_t code) {
  for (std::size_t other = 0; other < pcFont.size(); ++other)
    if (pcFont[other] == pcFont[code]) return static_cast<int>(other);
  return code;
}

std::string FontJson() {
  std::string json = "[";
  for (std::size_t code = 0; code < pcFont.size(); ++code) {
    json += code == 0 ? "[" : ",[";
    for (std::size_t line = 0; line < pcFont[code].size(); ++line)
      json += (line == 0 ? "" : ",") + std::to_string(pcFont[code][line]);
    json += "]";
  }
  return json + "]";
}

std::string CellsJson(const Cells& cells) {
  std::string json = "[";
  for (std::size_t row = 0; row < cells.size(); ++row) {
    json += row == 0 ? "[" : ",[";
    for (std::size_t column = 0; column < cells[row].size(); ++column)
      json += (column == 0 ? "" : ",") + std::to_string(ShownCode(cells[row][column]));
    json += "]";
  }
  return json + "]";
}

}  // namespace

int main(int count, char** arguments) {
  const std::string round = count > 1 ? arguments[1] : "";
  Cells cells{};
  if (round == "first") {
    cells = FirstRoundCells(std::vector<std::string>(arguments + 2, arguments + count));
  } else if (round == "second" && count == 2) {
    cells = SecondRoundCells();
  } else {
    std::fputs("usage: expected_screen first [KEY...] | second\n", stderr);
    return 2;
  }
  const std::string json = "{\"font\":" + FontJson() + ",\"cells\":" + CellsJson(cells) + "}\n";
  return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
