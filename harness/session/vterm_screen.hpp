// A terminal emulator in memory (libvterm): what a player would see of the program's output.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <vterm.h>

namespace session {

struct VtermDeleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

// The modes the emulator reports back while the output streams in.
struct TermModes {
  bool altScreen = false;
  bool cursorVisible = true;
  bool altScreenEver = false;  // the alternate screen was entered at some point
  bool cursorHiddenEver = false;
};

struct Screen {
  std::unique_ptr<VTerm, VtermDeleter> vt;
  VTermScreen* screen = nullptr;
  // Heap-held so libvterm's pointer to it stays valid when the Screen moves.
  std::unique_ptr<TermModes> modes = std::make_unique<TermModes>();
  int rows = 0;
  int columns = 0;
};

struct Rgb {
  int red;
  int green;
  int blue;
  bool operator==(const Rgb&) const = default;
};

// What a cell shows: its character as UTF-8 (a space when empty) and its colours.
struct CellLook {
  std::string text;
  Rgb foreground;
  Rgb background;
};

// Colours the emulator shows where the program has set none; distinct from the game's white
// on black, so a program that never sets colours is caught.
constexpr Rgb defaultForeground{200, 200, 0};
constexpr Rgb defaultBackground{0, 0, 128};

Screen OpenScreen(int rows, int columns);
void Feed(Screen& screen, std::string_view bytes);
// The terminal's answers to queries in the output, to be sent back to the program.
std::string TakeReplies(Screen& screen);
void ResizeScreen(Screen& screen, int rows, int columns);

// Row and column from 0. The cells of one row (from column, width cells) as UTF-8.
std::string RowText(const Screen& screen, int row, int column = 0, int width = -1);
// Whether some row holds the text.
bool ScreenShows(const Screen& screen, std::string_view text);
CellLook CellAt(const Screen& screen, int row, int column);
VTermPos CursorAt(const Screen& screen);

// Keypad modes are not reported by libvterm, so they are read from the raw output: the
// cursor keys' application mode (ESC [ ? 1 h / l) and the keypad's (ESC = / ESC >).
struct KeypadModes {
  bool cursorKeys = false;
  bool keypad = false;
};
KeypadModes KeypadAfter(std::string_view output);

}  // namespace session
