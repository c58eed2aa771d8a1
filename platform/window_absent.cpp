// The window display in a build without SDL2: it cannot be opened, which the game reports as
// a display it cannot show.
#include <cstdio>

#include "platform/window.hpp"

namespace window {

bool OpenDisplay() {
  std::fputs("mirvaldoskenth: this build has no window display (built without SDL2)\n", stderr);
  return false;
}

void CloseDisplay() {}
void SetBackground(int) {}
void Present(const Cells&) {}
bool KeyWaiting() { return false; }
std::string TakeKey() { return {}; }
void DiscardKeys() {}
bool TakeBreakRequest() { return false; }
void SleepUntilTick(bool) {}
void WriteReport(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace window
