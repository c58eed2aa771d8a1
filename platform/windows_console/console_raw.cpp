// The console itself: its input, the player's screen buffer and the game's own, the input
// modes, the size of its window, and the ends that come from outside it.
//
// The game draws into a screen buffer of its own, as a terminal's alternate screen: the
// player's buffer, with what it showed, is made active again at every end.
#include "platform/windows_console/console_raw.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "console/layout.hpp"

namespace {

struct Console {
  bool taken = false;
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE player = INVALID_HANDLE_VALUE;  // the player's buffer, active when the game began
  HANDLE game = INVALID_HANDLE_VALUE;
  DWORD inputMode = 0;
  bool inputModeRead = false;
};

Console console;
HANDLE endEvent = nullptr;
std::atomic<bool> ended{false};
std::atomic<bool> controlBreak{false};

// Runs on a thread of its own. The console ends the process once this returns from a close,
// logoff or shutdown: it waits instead, and the game's thread, woken by the event, gives the
// player's buffer back and ends the process as a hang-up does.
BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_BREAK_EVENT:
      controlBreak = true;
      return TRUE;
    case CTRL_C_EVENT:
      return TRUE;  // Ctrl-C is an ordinary key of the game's
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      ended = true;
      SetEvent(endEvent);
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

void Fail(const char* what) {
  std::fprintf(stderr, "mirvaldoskenth: %s (Windows error %lu)\n", what, GetLastError());
}

// The standard handle where it is the console, as a program started from it has; the
// console's own device where it was redirected. (Wine's console in a terminal reads its keys
// only for the standard handle.)
HANDLE ConsoleHandle(DWORD standard, const wchar_t* device) {
  const HANDLE handle = GetStdHandle(standard);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode))
    return handle;
  return CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

bool TakeConsole() {
  if (console.taken) return true;
  console.input = ConsoleHandle(STD_INPUT_HANDLE, L"CONIN$");
  console.player = ConsoleHandle(STD_OUTPUT_HANDLE, L"CONOUT$");
  if (console.input == INVALID_HANDLE_VALUE || console.player == INVALID_HANDLE_VALUE) {
    Fail("the game needs a console");
    return false;
  }
  console.game =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (console.game == INVALID_HANDLE_VALUE) {
    Fail("the console gave no screen buffer for the game");
    return false;
  }
  if (endEvent == nullptr) endEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnControl, TRUE);
  console.inputModeRead = GetConsoleMode(console.input, &console.inputMode) != 0;
  // No line input and no echo, Ctrl-C a key, resizes told, the mouse left alone.
  SetConsoleMode(console.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  CONSOLE_CURSOR_INFO cursor{1, FALSE};
  SetConsoleCursorInfo(console.game, &cursor);
  SetConsoleActiveScreenBuffer(console.game);
  console.taken = true;
  return true;
}

void GiveConsoleBack() {
  if (!console.taken) return;
  console.taken = false;
  SetConsoleActiveScreenBuffer(console.player);
  if (console.inputModeRead) SetConsoleMode(console.input, console.inputMode);
  CloseHandle(console.game);
  console.game = INVALID_HANDLE_VALUE;
}

bool ConsoleTaken() { return console.taken; }

HANDLE ConsoleInput() { return console.input; }
HANDLE ConsoleEndEvent() { return endEvent; }
bool ConsoleEnded() { return ended; }
bool TakeControlBreak() { return controlBreak.exchange(false); }

// The window, no larger than the console says a window can be: wine's console in a terminal
// accepts a larger window than its terminal has, and shows only what fits.
ConsoleSize VisibleSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console.game, &info)) return {layout::columns, layout::rows};
  return {std::min(info.srWindow.Right - info.srWindow.Left + 1, int{info.dwMaximumWindowSize.X}),
          std::min(info.srWindow.Bottom - info.srWindow.Top + 1, int{info.dwMaximumWindowSize.Y})};
}

// The buffer first, as the window can be no larger than it; then the window at its top left,
// as large as the game needs and the console allows. A console whose largest window is too
// small is not asked: wine's console in a terminal, asked for a larger buffer, takes no keys.
ConsoleSize GrowConsole() {
  const COORD largest = GetLargestConsoleWindowSize(console.game);
  if (largest.X < layout::columns || largest.Y < layout::rows) return VisibleSize();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console.game, &info)) return VisibleSize();
  const COORD buffer{std::max<SHORT>(info.dwSize.X, layout::columns),
                     std::max<SHORT>(info.dwSize.Y, layout::rows)};
  SetConsoleScreenBufferSize(console.game, buffer);
  if (!GetConsoleScreenBufferInfo(console.game, &info)) return VisibleSize();
  const ConsoleSize now = VisibleSize();
  const int columns =
      std::min(std::max(now.columns, layout::columns), int{info.dwMaximumWindowSize.X});
  const int rows = std::min(std::max(now.rows, layout::rows), int{info.dwMaximumWindowSize.Y});
  const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  SetConsoleWindowInfo(console.game, TRUE, &window);
  return VisibleSize();
}

void ClearConsole() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console.game, &info)) return;
  const DWORD length = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(console.game, L' ', length, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(console.game, info.wAttributes, length, COORD{0, 0}, &written);
}

void WriteCells(const std::vector<CHAR_INFO>& cells, int columns, int rows) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console.game, &info)) return;
  SMALL_RECT area{info.srWindow.Left, info.srWindow.Top,
                  static_cast<SHORT>(info.srWindow.Left + columns - 1),
                  static_cast<SHORT>(info.srWindow.Top + rows - 1)};
  WriteConsoleOutputW(console.game, cells.data(),
                      COORD{static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, COORD{0, 0},
                      &area);
}
