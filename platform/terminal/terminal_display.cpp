// The game's screen on the terminal: centred, drawn from the console's cells, sending little
// more than what changed. Every frame goes out in one write, so the terminal never shows
// half of one.
#include "platform/terminal/terminal_display.hpp"

#include <array>
#include <vector>

#include "platform/common/glyphs.hpp"
#include "platform/moves/moves.hpp"
#include "platform/notice/notice.hpp"

namespace {

// Up to this many changed cells are drawn nearest first; more go in reading order.
constexpr std::size_t fewChanges = 16;
// Clearing the terminal costs a few bytes; blanking cells one by one costs more past these.
constexpr int clearWorthIt = 4;

struct Cell {
  int row;
  int column;
};

struct Display {
  Cells shown{};        // what the game's area of the terminal shows
  bool active = false;  // the terminal is ours and large enough
  Cells model{};        // the screen as the console last presented it
  int background = 0;
  Cursor cursor;
  std::string out;
  NoticeChoices choices;  // what the notice offers while the terminal is too small
};

Display display;

// The PC palette's order (black, blue, green, cyan, red, ...) in the terminal's colour numbers.
constexpr std::array<int, 16> terminalColour{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// A terminal without background colour erase blanks what it scrolls in or clears in its own
// colours, whatever was set: there the game keeps the terminal's background, so that a
// scroll costs a few bytes and not a repaint of the row.
void SetColours() {
  const Capabilities& caps = Caps();
  display.out += caps.sgr0;
  if (caps.colours == 0) return;
  const int white = caps.colours >= 16 ? 15 : 7;
  display.out += Format(caps.setaf, white);
  if (caps.bce)
    display.out += Format(caps.setab, terminalColour[display.background] % caps.colours);
}

void DrawCell(Cell cell) {
  const std::uint8_t code = display.model[cell.row][cell.column];
  MoveTo(Caps(), display.out, display.cursor, cell.row, cell.column, display.shown);
  display.out += GlyphBytes(code, Caps().utf8);
  Advance(display.cursor);
  display.shown[cell.row][cell.column] = code;
}

bool LooksAlike(std::uint8_t a, std::uint8_t b) {
  return a == b || (LightsNoPixel(a) && LightsNoPixel(b));
}

std::vector<Cell> Changes() {
  std::vector<Cell> changes;
  for (int row = 0; row < layout::rows; ++row) {
    if (display.shown[row] == display.model[row]) continue;
    for (int column = 0; column < layout::columns; ++column)
      if (!LooksAlike(display.shown[row][column], display.model[row][column]))
        changes.push_back({row, column});
  }
  return changes;
}

// A frame changes a handful of cells on rows far apart: taking the one nearest the cursor
// each time saves the longest jumps.
void DrawChanges() {
  std::vector<Cell> changes = Changes();
  if (changes.size() > fewChanges) {
    for (const Cell cell : changes) DrawCell(cell);
    return;
  }
  while (!changes.empty()) {
    auto nearest = changes.begin();
    std::size_t shortest = SIZE_MAX;
    for (auto cell = changes.begin(); cell != changes.end(); ++cell) {
      const std::size_t cost =
          Movement(Caps(), display.cursor, cell->row, cell->column, display.shown).size();
      if (cost < shortest) {
        shortest = cost;
        nearest = cell;
      }
    }
    DrawCell(*nearest);
    changes.erase(nearest);
  }
}

void ShowTooSmall(TerminalSize size) {
  const std::vector<std::string> rows = NoticeRows(size, display.choices);
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (const std::size_t text = rows[row].find_first_not_of(' '); text != std::string::npos)
      display.out += Format(Caps().cup, static_cast<int>(row), static_cast<int>(text)) +
                     rows[row].substr(text);
}

int ShownCells(int rows) {
  int count = 0;
  for (int row = 0; row < rows; ++row)
    for (const std::uint8_t code : display.shown[row]) count += !LooksAlike(code, 0);
  return count;
}

void Flush() {
  if (display.out.empty()) return;
  std::string bytes;
  bytes.swap(display.out);
  WriteOut(bytes);
}

}  // namespace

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
  display.out += ScrollRegion(caps, display.cursor);
  display.shown = Cells{};
  DrawChanges();
  Flush();
}

void OfferAtNotice(NoticeChoices choices) { display.choices = choices; }

void ForgetDisplay() {
  display.active = false;
  display.out.clear();
}

void ClearDisplayArea() {
  if (!display.active || ShownCells(layout::rows) <= clearWorthIt) return;
  display.out += Caps().clear;
  display.cursor.row = display.cursor.column = -1;
  display.shown = Cells{};
}

// Without a scroll region a scroll would move the score line too: the changed cells are
// drawn one by one instead. A scroll of blank rows changes nothing on the terminal.
void ScrollDisplayArea() {
  const Capabilities& caps = Caps();
  if (!display.active || caps.csr.empty() || (caps.indn.empty() && caps.ind.empty())) return;
  if (ShownCells(layout::scrollBottom) == 0) return;
  ScrollUp(caps, display.out, display.cursor);
  auto& shown = display.shown;
  for (int row = layout::scrollTop; row < layout::scrollBottom; ++row) shown[row - 1] = shown[row];
  shown[layout::scrollBottom - 1].fill(0);
}

void SetDisplayBackground(int colour) {
  if (display.background == colour) return;
  display.background = colour;
  if (display.active) RepaintDisplay(CurrentSize());
}

void TakeModel(const Cells& cells) { display.model = cells; }

void ShowChanges() {
  if (!display.active) return;
  DrawChanges();
  Flush();
}
