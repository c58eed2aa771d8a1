// The game's display in the console: its cells in the game's own screen buffer, or the
// notice while the console is too small for them.
#include "platform/windows_console/console_display.hpp"

#include <cstdio>

#include "platform/moves/terminfo.hpp"
#include "platform/notice/notice.hpp"
#include "platform/windows_console/console_cells.hpp"
#include "platform/windows_console/console_clock.hpp"
#include "platform/windows_console/console_input.hpp"
#include "platform/windows_console/console_raw.hpp"

namespace {

struct Display {
  bool open = false;
  Cells model{};
  int background = 0;
  bool cleared = false;  // the buffer is blank but for the game's cells
};

Display display;

constexpr char escape = '\x1b';
constexpr char ctrlC = '\x03';
// How long the notice waits for a record before looking at the console's size again: a
// console that gives no resize record is still seen to grow.
constexpr unsigned long noticeLook = 250;

bool Fits(ConsoleSize size) { return size.columns >= layout::columns && size.rows >= layout::rows; }

void ShowNotice(ConsoleSize size, NoticeChoices choices) {
  WriteCells(TextCells(NoticeRows(TerminalSize{size.rows, size.columns}, choices), size.columns,
                       size.rows),
             size.columns, size.rows);
  display.cleared = false;
}

void ShowGame() {
  if (!display.cleared) ClearConsole();
  display.cleared = true;
  WriteCells(GameCells(display.model, display.background), layout::columns, layout::rows);
}

bool Leaves(const std::string& key) {
  return key.size() == 1 && (key[0] == 'q' || key[0] == 'Q' || key[0] == escape || key[0] == ctrlC);
}

// Waits at the notice until the console fits; false when the player leaves, when asked to
// offer it. Every other key is dropped.
bool AwaitRoom(NoticeChoices choices) {
  ConsoleSize shown{0, 0};
  for (;;) {
    const ConsoleSize size = VisibleSize();
    if (Fits(size)) return true;
    if (TakeConsoleResize() || size.columns != shown.columns || size.rows != shown.rows)
      ShowNotice(size, choices);
    shown = size;
    if (choices.leave && TakeConsoleBreak()) return false;
    while (ConsoleKeyWaiting())
      if (Leaves(TakeConsoleKey()) && choices.leave) return false;
    AwaitConsoleInput(noticeLook);
  }
}

}  // namespace

bool OpenConsoleDisplay() {
  if (display.open) return true;
  if (!TakeConsole()) return false;
  if (!Fits(VisibleSize()) && !Fits(GrowConsole())) {
    if (!AwaitRoom({true, false})) {
      const ConsoleSize size = VisibleSize();
      GiveConsoleBack();
      std::fprintf(
          stderr, "mirvaldoskenth: the game needs a console of at least %dx%d; this one is %dx%d\n",
          layout::columns, layout::rows, size.columns, size.rows);
      return false;
    }
    // Keys typed at the notice are not the game's; its first frame starts on a tick
    // boundary, as in a console that fitted.
    DiscardConsoleKeys();
    SleepOnConsole(false);
  }
  display = Display{};
  display.open = true;
  ShowGame();
  return true;
}

void CloseConsoleDisplay() {
  display.open = false;
  GiveConsoleBack();
}

void SetConsoleBackground(int colour) {
  if (display.background == colour) return;
  display.background = colour;
  if (display.open) ShowGame();
}

void PresentOnConsole(const Cells& cells) {
  display.model = cells;
  if (!display.open) return;
  CheckConsoleEnd();
  if (!Fits(VisibleSize())) {
    HoldConsoleClock();
    AwaitRoom({});
    ReleaseConsoleClock();
  }
  ShowGame();
}

void WriteConsoleReport(const std::string& line) {
  CloseConsoleDisplay();
  std::fprintf(stderr, "%s\n", line.c_str());
}
