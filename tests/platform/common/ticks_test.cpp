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

// Held, the game's ticks stand still; let go, they go on from where they stood, across
// midnight too, and a hold longer than the day so far reads the day before's last ticks.
TEST(TicksTest, AHeldClockStandsStillAndGoesOnWhereItStood) {
  const std::int64_t ticksPerDay = TickAt(microsPerDay - 1) + 1;
  ClockHold hold;
  EXPECT_EQ(GameTickAt(hold, 1000), 1000);
  HoldAt(hold, 1000);
  HoldAt(hold, 1200);  // held already
  EXPECT_EQ(GameTickAt(hold, 1500), 1000);
  ReleaseAt(hold, 1500);
  ReleaseAt(hold, 1600);  // running already
  EXPECT_EQ(GameTickAt(hold, 1501), 1001);
  HoldAt(hold, ticksPerDay - 10);
  ReleaseAt(hold, 20);  // after midnight: 30 ticks more
  EXPECT_EQ(GameTickAt(hold, 20), ticksPerDay - 10 - 500);
  EXPECT_EQ(GameTickAt(hold, 600), 70);
  EXPECT_EQ(GameTickAt(hold, 0), ticksPerDay - 530);
}

}  // namespace
