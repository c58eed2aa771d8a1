// The game's clock on the page: whole ticks of 65536/1193180 s since local midnight.
#pragma once

#include <cstdint>

std::int32_t PageTicks();
// Milliseconds left until tick due begins, or midnight when that comes first, a little past
// it so the new tick is read.
double UntilPageTick(std::int32_t due);
