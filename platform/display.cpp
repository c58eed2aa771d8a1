// The game's screen on the terminal: centred, drawn from the console's cells, sending little
// more than what changed. Every frame goes out in one write, so the terminal never shows
// half of one.
#include "platform/display.hpp"

#include <array>
#include <bitset>
#include <string_view>

#include "console/host.hpp"
#include "platform/glyphs.hpp"
#include "platform/moves.hpp"

namespace {

constexpr std::string_view tooSmall = "The game needs a terminal of 40x25 or larger";

struct Display {
  Cells shown{};  // what the game's area of the terminal shows
  // Cells whose look is not known: after a repaint, or a scroll on a terminal that blanks
  // new lines in its own colours rather than the game's.
  std::array<std::bitset<layout::columns>, layout::rows> unknown{};
  bool active = false;  // the terminal is ours and large enough
  Cells model{};        // the screen as the console last presented it
  int background = 0;
  Cursor cursor;
  std::string out;
};

Display display;

// The PC palette's order (black, blue, green, cyan, red, ...) in the terminal's colour numbers.
constexpr std::array<int, 16> terminalColour{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

void SetColours() {
  const Capabilities& caps = Caps();
  display.out += caps.sgr0;
  if (caps.colours == 0) return;
  const int white = caps.colours >= 16 ? 15 : 7;
  display.out += Format(caps.setaf, white);
  display.out += Format(caps.setab, terminalColour[display.background] % caps.colours);
}

void DrawCell(int row, int column) {
  const std::uint8_t code = display.model[row][column];
  MoveTo(display.out, display.cursor, row, column, display.shown);
  display.out += GlyphBytes(code);
  Advance(display.cursor);
  display.shown[row][column] = code;
  display.unknown[row][column] = false;
}

void DrawChanges() {
  for (int row = 0; row < layout::rows; ++row) {
    if (display.unknown[row].none() && display.shown[row] == display.model[row]) continue;
    for (int column = 0; column < layout::columns; ++column)
      if (display.unknown[row][column] || display.shown[row][column] != display.model[row][column])
        DrawCell(row, column);
  }
}

// The notice wraps at the terminal's width, as far down as the terminal goes.
void ShowTooSmall(TerminalSize size) {
  const auto width = static_cast<std::size_t>(size.columns);
  for (std::size_t start = 0, row = 0;
       start < tooSmall.size() && row < static_cast<std::size_t>(size.rows); start += width, ++row)
    display.out +=
        Format(Caps().cup, static_cast<int>(row), 0) + std::string(tooSmall.substr(start, width));
}

// A scroll of blank rows changes nothing on the terminal.
bool ScrollAreaBlank() {
  for (int row = 0; row < layout::scrollBottom; ++row)
    for (int column = 0; column < layout::columns; ++column)
      if (display.shown[row][column] != 0 || display.unknown[row][column]) return false;
  return true;
}

void Flush() {
  if (display.out.empty()) return;
  std::string bytes;
  bytes.swap(display.out);
  WriteOut(bytes);
}

}  // namespace

std::string_view GlyphBytes(std::uint8_t code) {
  if (Caps().utf8) return GlyphUtf8(code);
  static std::array<char, 256> ascii{};
  ascii[code] = GlyphAscii(code);
  return {&ascii[code], 1};
}

void RepaintDisplay(TerminalSize size) {
  const Capabilities& caps = Caps();
  display.out.clear();
  display.cursor = PlaceArea(size);
  SetColours();
  display.out += caps.clear;
  display.active = size.rows >= layout::rows && size.columns >= layout::columns;
  if (!display.active) {
    ShowTooSmall(size);
    Flush();
    return;
  }
  display.out += ScrollRegion(display.cursor);
  display.shown = Cells{};
  // Without background colour erase the cleared screen shows the terminal's own colour.
  for (auto& row : display.unknown) caps.bce || caps.colours == 0 ? row.reset() : row.set();
  DrawChanges();
  Flush();
}

void ForgetDisplay() {
  display.active = false;
  display.out.clear();
}

std::string ScrollRegionReset(TerminalSize size) { return Format(Caps().csr, 0, size.rows - 1); }

namespace host {

void ClearArea() {}

void ScrollArea() {
  // Without a scroll region a scroll would move the score line too: the changed cells are
  // drawn one by one instead.
  const Capabilities& caps = Caps();
  if (!display.active || caps.csr.empty() || (caps.indn.empty() && caps.ind.empty())) return;
  if (ScrollAreaBlank()) return;
  ScrollUp(display.out, display.cursor);
  auto& shown = display.shown;
  for (int row = layout::scrollTop; row < layout::scrollBottom; ++row) {
    shown[row - 1] = shown[row];
    display.unknown[row - 1] = display.unknown[row];
  }
  shown[layout::scrollBottom - 1].fill(0);
  if (!caps.bce && caps.colours != 0) display.unknown[layout::scrollBottom - 1].set();
}

void SetBackground(int colour) {
  if (display.background == colour) return;
  display.background = colour;
  if (display.active) RepaintDisplay(CurrentSize());
}

void Present(const Cells& cells) {
  display.model = cells;
  ServiceSignals();
  if (!display.active) return;
  DrawChanges();
  Flush();
}

}  // namespace host
