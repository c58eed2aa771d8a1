// The host's operations on the display the player chose: the terminal, or the window.
#include "console/host.hpp"
#include "platform/clock.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_host.hpp"
#include "platform/window.hpp"

namespace {

bool inWindow = false;

}  // namespace

namespace host {

void UseWindow() { inWindow = true; }

bool OpenDisplay() { return inWindow ? window::OpenDisplay() : terminal::OpenDisplay(); }

void CloseDisplay() {
  if (inWindow)
    window::CloseDisplay();
  else
    terminal::CloseDisplay();
}

// The window draws its picture from the cells alone: it needs no word of clears and scrolls.
void ClearArea() {
  if (!inWindow) terminal::ClearArea();
}

void ScrollArea() {
  if (!inWindow) terminal::ScrollArea();
}

void SetBackground(int colour) {
  if (inWindow)
    window::SetBackground(colour);
  else
    terminal::SetBackground(colour);
}

void Present(const Cells& cells) {
  if (inWindow)
    window::Present(cells);
  else
    terminal::Present(cells);
}

bool KeyWaiting() { return inWindow ? window::KeyWaiting() : terminal::KeyWaiting(); }

std::string TakeKey() { return inWindow ? window::TakeKey() : terminal::TakeKey(); }

void DiscardKeys() {
  if (inWindow)
    window::DiscardKeys();
  else
    terminal::DiscardKeys();
}

bool TakeBreakRequest() {
  return inWindow ? window::TakeBreakRequest() : terminal::TakeBreakRequest();
}

std::int32_t Ticks() { return TicksNow(); }

void SleepUntilTick(bool wakeOnKey) {
  if (inWindow)
    window::SleepUntilTick(wakeOnKey);
  else
    terminal::SleepUntilTick(wakeOnKey);
}

void WriteReport(const std::string& line) {
  if (inWindow)
    window::WriteReport(line);
  else
    terminal::WriteReport(line);
}

void DieOf(int signal) { DieOfSignal(signal); }

}  // namespace host
