// The Windows console's host: every operation of the host interface, each a forward to the
// part of the console's platform that does it.
#include <cstdio>
#include <cstdlib>

#include "console/hand_over.hpp"
#include "console/host.hpp"
#include "platform/windows_console/console_clock.hpp"
#include "platform/windows_console/console_display.hpp"
#include "platform/windows_console/console_input.hpp"

namespace host {

// The console has no window of the desktop to hand the game to.
bool ShowInWindow(char* const*) {
  std::fputs("mirvaldoskenth: the Windows console has no window display\n", stderr);
  return false;
}

bool OpenDisplay() { return OpenConsoleDisplay(); }
void CloseDisplay() { CloseConsoleDisplay(); }

// The console is drawn from the cells alone: it needs no word of clears and scrolls.
void ClearArea() {}
void ScrollArea() {}
void SetBackground(int colour) { SetConsoleBackground(colour); }
void Present(const Cells& cells) { PresentOnConsole(cells); }

bool KeyWaiting() { return ConsoleKeyWaiting(); }
std::string TakeKey() { return TakeConsoleKey(); }
void DiscardKeys() { DiscardConsoleKeys(); }

bool TakeBreakRequest() { return TakeConsoleBreak(); }

std::int32_t Ticks() { return ConsoleTicks(); }
void SleepUntilTick(std::int32_t, bool wakeOnKey) { SleepOnConsole(wakeOnKey); }

void WriteReport(const std::string& line) { WriteConsoleReport(line); }

// Windows has no signals: the game ends with the status a shell gives a program that a
// signal ended, 128 and its number.
void DieOf(int signal) { std::_Exit(128 + signal); }

}  // namespace host
