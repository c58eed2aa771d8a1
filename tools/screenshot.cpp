// Draws the screen of a real game, played in a terminal emulator to its first replay prompt,
// as an SVG picture: mirval_screenshot OUTPUT.svg
#include <cstdio>
#include <fstream>
#include <string>

#include "harness/session/pty_session.hpp"
#include "harness/session/vterm_screen.hpp"

namespace {

// Runs a game session until the replay prompt shows, then turns the session's screen into SVG, one
// text element for each cell that is not a space. The picture is written while the prompt is still
// up; only then is the game answered "n" and waited for. The sizes below are in SVG units and fix
// the grid that every cell is placed on.
constexpr int cellWidth = 12;
constexpr int cellHeight = 22;
constexpr int margin = 16;

// Eight bytes hold the hash sign, six hex digits and the closing zero, which fits while each
// component is at most 255: 255, 128, 0 gives #ff8000.
std::string Colour(const session::Rgb& rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Compares the whole string, so it expects the text of a single cell, as WriteSvg passes it.
std::string Escaped(const std::string& text) {
  if (text == "&") return "&amp;";
  if (text == "<") return "&lt;";
  if (text == ">") return "&gt;";
  return text;
}

void WriteSvg(const session::Screen& screen, std::ofstream& out) {
  const int width = screen.columns * cellWidth + 2 * margin;
  const int height = screen.rows * cellHeight + 2 * margin;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
      << "' font-family='DejaVu Sans Mono, monospace' font-size='18'>\n"
      << "<rect width='100%' height='100%' fill='#000000'/>\n";
  for (int row = 0; row < screen.rows; ++row) {
    for (int column = 0; column < screen.columns; ++column) {
      const session::CellLook cell = session::CellAt(screen, row, column);
      // A space draws nothing, and the black rectangle shows through.
      if (cell.text == " ") continue;
      // SVG places text by its baseline, hence 5 units above the cell's bottom edge: row 0, column
      // 2 lands at x 40, y 33.
      out << "<text x='" << margin + column * cellWidth << "' y='"
          << margin + row * cellHeight + cellHeight - 5 << "' fill='" << Colour(cell.foreground)
          << "'>" << Escaped(cell.text) << "</text>\n";
    }
  }
  out << "</svg>\n";
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 2) {
    std::fputs("usage: mirval_screenshot OUTPUT.svg\n", stderr);
    return 2;
  }
  const auto session = session::Start({});
  if (!session::WaitForText(*session, "Play again? (y/n)")) {
    std::fputs("mirval_screenshot: the game did not reach its prompt\n", stderr);
    return 1;
  }
  std::ofstream out(arguments[1]);
  WriteSvg(session->screen, out);
  session::Send(*session, "n");
  session::WaitForExit(*session);
  return out ? 0 : 1;
}
