// The browser's platform behind the host interface: the game in a web page, its picture on a
// canvas, its keys and clock from the page. Each operation forwards to the file of its job.
#include <cstdlib>

#include "console/hand_over.hpp"
#include "console/host.hpp"
#include "platform/browser/browser_clock.hpp"
#include "platform/browser/browser_display.hpp"
#include "platform/browser/browser_input.hpp"
#include "platform/browser/page_calls.hpp"

namespace host {

// The page shows the game already.
bool ShowInWindow(char* const*) { return true; }

bool OpenDisplay() {
  OpenPage();
  return true;
}

void CloseDisplay() { ClosePage(); }

// The canvas follows the console's scrolls on itself; a clear is only changed cells.
void ClearArea() {}
void ScrollArea() { NotePageScroll(); }
void SetBackground(int colour) { SetPageBackground(colour); }
void Present(const Cells& cells) { PresentOnPage(cells); }

bool KeyWaiting() { return PageKeyWaiting(); }
std::string TakeKey() { return TakePageKey(); }
void DiscardKeys() { DiscardPageKeys(); }
bool TakeBreakRequest() { return TakePageBreak(); }

std::int32_t Ticks() { return PageTicks(); }
void SleepUntilTick(std::int32_t due, bool wakeOnKey) { SleepOnPage(due, wakeOnKey); }

// The picture stays on the canvas; the page shows the report beside it.
void WriteReport(const std::string& line) {
  ClosePage();
  mirval_report(line.c_str());
}

// Nothing outside the page ends the game in it; the status names the signal as a shell does.
void DieOf(int signal) { std::exit(128 + signal); }

}  // namespace host
