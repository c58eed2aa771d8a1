// Texts: comparing, joining and their length limit.
#include <gtest/gtest.h>

#include "console/text.hpp"
#include "tests/game_fixture.hpp"

namespace {

// Each code counts, including zeros and trailing blanks. Both scan keys 75 and 77 begin with code
// 0, so a comparison that stopped at a zero would wrongly call them equal.
TEST(TextTest, SameTextMeansSameLengthAndSameCodes) {
  struct Case {
    Text a;
    Text b;
    bool same;
  };
  const Case cases[] = {
      {Text(), Text(), true},
      {"4", "4", true},
      {"4", fake::ScanKey(52), false},  // code 0 and 52 is no "4"
      {"y", "Y", false},
      {"n", "n ", false},
      {fake::ScanKey(75), fake::ScanKey(75), true},
      {fake::ScanKey(75), fake::ScanKey(77), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a.codes << "|" << c.b.codes;
}

// One code from CharOf and the seven of " CRASH!" make a length of 8.
TEST(TextTest, JoinTextKeepsTheFirstTextFirst) {
  const Text line =
      JoinText(CharOf(15, ErrorPlace::crashMarkGlyph), " CRASH!", ErrorPlace::crashLineJoin);
  EXPECT_EQ(line.length(), 8u);
  EXPECT_EQ(line.at(0), 15);
  EXPECT_EQ(line.codes.substr(1), " CRASH!");
}

// The limit itself is allowed and one code more is refused. The first check needs an even
// maxTextLength, since halving an odd one would lose a character.
TEST(TextTest, JoiningPastTheLongestTextIsError15) {
  const Text half(std::string(maxTextLength / 2, 'a'));
  EXPECT_EQ(JoinText(half, half, ErrorPlace::crashLineJoin).length(), maxTextLength);
  EXPECT_EQ(ErrorOf([&] { JoinText(half, Text(half.codes + "b"), ErrorPlace::crashLineJoin); }),
            Error(RunError::textTooLong, ErrorPlace::crashLineJoin));
}

// Changing the original's codes afterwards must not reach the copy.
TEST(TextTest, AssignedTextsAreCopies) {
  Text original("abc");
  Text copy = original;
  original.codes[0] = 'x';
  EXPECT_EQ(copy.codes, "abc");
}

}  // namespace
