// The game's clock on the page: whole ticks of 65536/1193180 s since local midnight, from the
// page's clock, which stands still while the page is hidden.
#include "platform/browser/browser_clock.hpp"

#include <algorithm>
#include <cmath>

#include "platform/browser/page_calls.hpp"

namespace {

using seam::msPerTick;
constexpr double msPerDay = 86400.0 * 1000.0;
constexpr double wakeMargin = 0.05;  // milliseconds past the boundary

std::int32_t TickOf(double ms) { return static_cast<std::int32_t>(std::floor(ms / msPerTick)); }

}  // namespace

std::int32_t PageTicks() { return TickOf(mirval_clock_ms()); }

// Midnight comes before a tick past the day's last: the clock falls back to tick 0 then.
double UntilPageTick(std::int32_t due) {
  const double now = mirval_clock_ms();
  const double wait = std::min(due * msPerTick, msPerDay) - now + wakeMargin;
  return wait > 0 ? wait : 0;
}
