// The page's sleep on a scripted page clock: one timer to the due tick, however many ticks
// away, ended sooner only by a key when the game waits for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/browser/browser_clock.hpp"
#include "platform/browser/browser_input.hpp"
#include "platform/browser/page_calls.hpp"

namespace {

using seam::msPerTick;
constexpr double msPerDay = 86400.0 * 1000.0;
constexpr std::int32_t lastTickOfDay = 1573042;

// The page: its clock in milliseconds since midnight, the timers it ran, and a key that comes
// at a moment when the sleep is one that a key ends.
struct Page {
  double now = 0;
  int wakes = 0;
  double shortBy = 0;  // the next timer ends this much early
  double keyAt = -1;
};

Page page;

// The page writes a key's name and code into the game's buffers as C strings.
void Write(char* buffer, std::string_view text) {
  *std::copy(text.begin(), text.end(), buffer) = '\0';
}

}  // namespace

extern "C" {
double mirval_clock_ms() { return std::fmod(page.now, msPerDay); }

void mirval_sleep(double milliseconds, int wakeOnKey) {
  ++page.wakes;
  const double end = page.now + milliseconds - page.shortBy;
  page.shortBy = 0;
  if (wakeOnKey != 0 && page.keyAt >= page.now && page.keyAt < end) {
    page.now = page.keyAt;
    Write(mirval_key_buffer(), "y");
    Write(mirval_code_buffer(), "KeyY");
    mirval_key_down(0, 0);
    return;
  }
  page.now = end;
}
}

namespace {

struct Wait {
  const char* name;
  double startTick;  // with the fraction of the tick gone
  std::int32_t due;
  bool wakeOnKey;
  double keyAfterMs;  // -1: no key
  double shortMs;     // the first timer ends this early
  int wakes;
  std::int32_t endTick;
};

TEST(PageSleepTest, WakesOnceForTheDueTick) {
  const Wait waits[] = {
      {"a tick a frame", 1000.3, 1001, false, -1, 0, 1, 1001},
      {"a frame of four ticks at the start pace", 1000.3, 1004, false, -1, 0, 1, 1004},
      {"the crash's pause of fourteen ticks", 1000.9, 1014, false, -1, 0, 1, 1014},
      {"a tick already due sleeps not at all", 1004.2, 1004, false, -1, 0, 0, 1004},
      {"a timer that ends early is slept on", 1000.3, 1004, false, -1, 1, 2, 1004},
      {"keys do not end a frame's wait", 1000.3, 1004, false, 20, 0, 1, 1004},
      {"midnight ends a wait for a tick past it", lastTickOfDay + 0.5, lastTickOfDay + 3, false, -1,
       0, 1, 0},
      {"a key ends a wait for a key", 1000.3, 1001, true, 20, 0, 1, 1000},
  };
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.name);
    DiscardPageKeys();
    page = Page{};
    page.now = wait.startTick * msPerTick;
    page.shortBy = wait.shortMs;
    if (wait.keyAfterMs >= 0) page.keyAt = page.now + wait.keyAfterMs;
    SleepOnPage(wait.due, wait.wakeOnKey);
    EXPECT_EQ(page.wakes, wait.wakes);
    EXPECT_EQ(PageTicks(), wait.endTick);
    EXPECT_EQ(PageKeyWaiting(), wait.wakeOnKey && wait.keyAfterMs >= 0);
  }
}

}  // namespace
