// The terminal's host: every operation of the host interface, each a forward to the part of
// the terminal's platform that does it.
#include "console/host.hpp"
#include "console/hand_over.hpp"
#include "platform/posix/clock.hpp"
#include "platform/posix/signals.hpp"
#include "platform/terminal/room.hpp"
#include "platform/terminal/terminal_display.hpp"
#include "platform/terminal/terminal_host.hpp"
#include "platform/terminal/terminal_input.hpp"
#include "platform/terminal/window_program.hpp"

namespace host {

bool ShowInWindow(char* const* arguments) { return RunWindowProgram(arguments); }

bool OpenDisplay() { return OpenTerminalDisplay(); }
void CloseDisplay() { CloseTerminalDisplay(); }

void ClearArea() { ClearDisplayArea(); }
void ScrollArea() { ScrollDisplayArea(); }
void SetBackground(int colour) { SetDisplayBackground(colour); }
void Present(const Cells& cells) { PresentOnTerminal(cells); }

bool KeyWaiting() { return TerminalKeyWaiting(); }
std::string TakeKey() { return TakeTerminalKey(); }
void DiscardKeys() { DiscardTerminalKeys(); }

bool TakeBreakRequest() { return TakeBreak(); }

std::int32_t Ticks() { return TicksNow(); }
// Each sleep ends at the next tick boundary; the game sleeps again until its tick is due.
void SleepUntilTick(std::int32_t, bool wakeOnKey) { SleepOnTerminal(wakeOnKey); }

void WriteReport(const std::string& line) { WriteTerminalReport(line); }

void DieOf(int signal) { DieOfSignal(signal); }

}  // namespace host
