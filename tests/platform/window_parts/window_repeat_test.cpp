// The PC's key repeat: a held key first repeats after 500 ms, then about 10.9 times a second,
// and only the last key pressed repeats.
#include "platform/window_parts/window_repeat.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

// Asks how many repeats a held key owes at made-up times counted from this one fixed press, so no
// test has to sleep. TakeRepeats hands out only what it has not given before.
const RepeatClock::time_point pressed{std::chrono::seconds(100)};

HeldKey Held(const char* text) {
  HeldKey held;
  PressKey(held, SDL_SCANCODE_6, pressed);
  held.text = text;
  return held;
}

struct Hold {
  milliseconds after;
  long repeats;  // given by then, in all
};

TEST(KeyRepeat, FollowsThePcsPace) {
  // At about 91.7 ms a period the second repeat falls between 591 and 592 ms; by 1500 ms, 10 whole
  // periods and the first repeat make 11.
  for (const Hold hold :
       {Hold{milliseconds(499), 0}, Hold{milliseconds(500), 1}, Hold{milliseconds(591), 1},
        Hold{milliseconds(592), 2}, Hold{milliseconds(1500), 11}, Hold{milliseconds(3500), 33}}) {
    HeldKey held = Held("6");
    EXPECT_EQ(TakeRepeats(held, pressed + hold.after), hold.repeats) << hold.after.count();
  }
}

TEST(KeyRepeat, GivesEachRepeatOnce) {
  HeldKey held = Held("6");
  EXPECT_EQ(TakeRepeats(held, pressed + milliseconds(700)), 3);
  EXPECT_EQ(TakeRepeats(held, pressed + milliseconds(700)), 0);
  // The fourth repeat is timed from the press, about 775 ms after it, not from the call at 700 ms.
  EXPECT_EQ(NextRepeat(held) - pressed, milliseconds(500) + 3 * repeatPeriod);
}

TEST(KeyRepeat, StopsWhenTheKeyIsLetGoButNotForAnotherKey) {
  HeldKey held = Held("6");
  ReleaseKey(held, SDL_SCANCODE_4);
  EXPECT_EQ(TakeRepeats(held, pressed + milliseconds(600)), 2);
  ReleaseKey(held, SDL_SCANCODE_6);
  EXPECT_EQ(TakeRepeats(held, pressed + milliseconds(2000)), 0);
  // The latest time point means no repeat is due.
  EXPECT_EQ(NextRepeat(held), RepeatClock::time_point::max());
}

TEST(KeyRepeat, AKeyThatGaveNothingRepeatsNothing) {
  HeldKey held = Held("");
  EXPECT_EQ(TakeRepeats(held, pressed + milliseconds(2000)), 0);
}

}  // namespace
