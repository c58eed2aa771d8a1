// The clock's tick arithmetic: whole ticks of 65536/1193180 s from midnight, and the wait to
// the next one.
#include "platform/common/ticks.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TicksTest, TicksAreWholePeriodsOfTheTimer) {
  struct Case {
    std::int64_t micros;
    std::int32_t tick;
  };
  // One tick is 54925.4 us; a day holds 1573040 of them and a little more.
  for (const Case c : {Case{0, 0}, Case{54'925, 0}, Case{54'926, 1}, Case{109'851, 2},
                       Case{microsPerSecond, 18}, Case{microsPerDay - 1, 1'573'040}}) {
    EXPECT_EQ(TickAt(c.micros), c.tick) << c.micros;
  }
}

TEST(TicksTest, TheWaitEndsJustPastTheNextBoundary) {
  for (const std::int64_t micros : {std::int64_t{0}, std::int64_t{54'925}, std::int64_t{54'926},
                                    std::int64_t{30'000'000}, microsPerDay - 54'000}) {
    const std::int64_t wait = MicrosToNextTick(micros);
    EXPECT_EQ(TickAt(micros + wait), TickAt(micros) + 1) << micros;
    EXPECT_GT(wait, 0) << micros;
    EXPECT_LE(wait, 54'926 + 20) << micros;
  }
}

}  // namespace
