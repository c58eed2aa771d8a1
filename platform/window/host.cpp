// The window's host: every operation of the host interface, each a forward to the part of
// the window's platform that does it.
#include "console/host.hpp"
#include "console/hand_over.hpp"
#include "platform/posix/clock.hpp"
#include "platform/posix/signals.hpp"
#include "platform/window/window_display.hpp"
#include "platform/window/window_input.hpp"

namespace host {

// This program is the window's: the game is shown in it already.
bool ShowInWindow(char* const*) { return true; }

bool OpenDisplay() { return OpenWindow(); }
void CloseDisplay() { CloseWindow(); }

// The window draws its picture from the cells alone: it needs no word of clears and scrolls.
void ClearArea() {}
void ScrollArea() {}
void SetBackground(int colour) { SetWindowBackground(colour); }
void Present(const Cells& cells) { PresentInWindow(cells); }

bool KeyWaiting() { return WindowKeyWaiting(); }
std::string TakeKey() { return TakeWindowKey(); }
void DiscardKeys() { DiscardWindowKeys(); }

bool TakeBreakRequest() { return TakeWindowBreak(); }

std::int32_t Ticks() { return TicksNow(); }
// Each sleep ends at the next tick boundary; the game sleeps again until its tick is due.
void SleepUntilTick(std::int32_t, bool wakeOnKey) { SleepInWindow(wakeOnKey); }

void WriteReport(const std::string& line) { WriteWindowReport(line); }

void DieOf(int signal) { DieOfSignal(signal); }

}  // namespace host
