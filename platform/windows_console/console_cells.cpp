// The console's picture, cell by cell: the game's screen, or the notice of a console too
// small for it, as the character cells WriteConsoleOutputW takes.
#include "platform/windows_console/console_cells.hpp"

#include <cstddef>
#include <cstdint>

#include "platform/common/glyphs.hpp"

namespace {

// The PC's 16 colours are numbered as the console's attributes number them: blue, green and
// red in the low three bits, brightness above them. The glyphs are the picture's white.
constexpr WORD white = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY;

CHAR_INFO Cell(std::uint8_t code, WORD attributes) {
  CHAR_INFO cell{};
  // Every character of code page 437 lies in the basic plane: one UTF-16 unit.
  cell.Char.UnicodeChar = static_cast<WCHAR>(GlyphCharacter(code));
  cell.Attributes = attributes;
  return cell;
}

}  // namespace

std::vector<CHAR_INFO> GameCells(const Cells& cells, int background) {
  const WORD attributes = white | static_cast<WORD>((background & 15) << 4);
  std::vector<CHAR_INFO> out;
  out.reserve(static_cast<std::size_t>(layout::rows) * layout::columns);
  for (const auto& row : cells)
    for (const std::uint8_t code : row) out.push_back(Cell(code, attributes));
  return out;
}

std::vector<CHAR_INFO> TextCells(const std::vector<std::string>& rows, int columns, int height) {
  std::vector<CHAR_INFO> out(static_cast<std::size_t>(columns * height), Cell(' ', white));
  for (std::size_t row = 0; row < rows.size() && static_cast<int>(row) < height; ++row)
    for (std::size_t column = 0; column < rows[row].size() && static_cast<int>(column) < columns;
         ++column)
      out[row * static_cast<std::size_t>(columns) + column] =
          Cell(static_cast<std::uint8_t>(rows[row][column]), white);
  return out;
}
