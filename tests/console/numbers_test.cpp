// The number rules and the random sequence that places the rocks.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "console/numbers.hpp"
#include "console/random.hpp"
#include "tests/game_fixture.hpp"

namespace {

// A failed operation stays pending until a check takes it, so each test starts from a reset and
// cannot report a failure left by another.
struct NumbersTest : testing::Test {
  void SetUp() override { ResetRealArithmetic(); }
};

TEST_F(NumbersTest, StoresIntoIntegersRoundHalfToEven) {
  struct Case {
    double value;
    std::int16_t stored;
  };
  // The ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The range applies to the rounded
  // value, so 32767.4 and -32768.5 still fit.
  for (const Case& c :
       {Case{6.6, 7}, Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{6, 6}, Case{32767.4, 32767},
        Case{-32768.5, -32768}, Case{6.6000000238418579, 7}}) {
    EXPECT_EQ(StoreInteger(c.value), c.stored) << c.value;
    EXPECT_NO_THROW(CheckRealError(ErrorPlace::paceCheck));
  }
}

TEST_F(NumbersTest, StoresOutsideTheIntegerRangeOverflow) {
  // 32767.6 rounds to 32768, one past the top. Not-a-number counts as an overflow here, not as a
  // bad value.
  for (const double value : {32767.6, -32769.0, 1e10, std::nan("")}) {
    StoreInteger(value);
    EXPECT_EQ(ErrorOf([] { CheckRealError(ErrorPlace::paceCheck); }),
              Error(RunError::overflow, ErrorPlace::paceCheck))
        << value;
  }
}

TEST_F(NumbersTest, FailedRealOperationsAreRaisedByTheCheckThatFollows) {
  struct Case {
    const char* what;
    double (*operation)();
    RunError error;
  };
  // 0 / 0 is expected as a division by zero, not a bad value. 1e300 fits a double but not a
  // single, whose largest is about 3.4e38; the quotient, 1e600, is too large even for a double.
  std::vector<Case> cases = {
      {"1 / 0", [] { return Quotient(1, 0); }, RunError::divisionByZero},
      {"0 / 0", [] { return Quotient(0, 0); }, RunError::divisionByZero},
      {"overflow", [] { return static_cast<double>(StoreSingle(1e300)); }, RunError::overflow},
      {"overflowing quotient", [] { return Quotient(1e300, 1e-300); }, RunError::overflow},
      {"invalid, stored",
       [] {
         // Volatile keeps the compiler from working out the root beforehand, so the invalid
         // operation happens at run time.
         volatile double minus = -1;
         return static_cast<double>(StoreSingle(std::sqrt(minus)));
       },
       RunError::badValue},
  };
  // An invalid operation whose result no console operation sees is found by the machine's
  // flags alone; WebAssembly has none.
#ifdef FE_INVALID
  cases.push_back({"invalid",
                   [] {
                     volatile double minus = -1;
                     return std::sqrt(minus);
                   },
                   RunError::badValue});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, so each case needs its own reset.
    ResetRealArithmetic();
    c.operation();
    EXPECT_EQ(ErrorOf([] { CheckRealError(ErrorPlace::deadlineCheck); }),
              Error(c.error, ErrorPlace::deadlineCheck));
    EXPECT_NO_THROW(CheckRealError(ErrorPlace::deadlineCheck));  // taken by the report
  }
}

TEST_F(NumbersTest, TheFirstFailureIsTheOneReported) {
  StoreInteger(1e9);
  Quotient(1, 0);
  EXPECT_EQ(ErrorOf([] { CheckRealError(ErrorPlace::deadlineCheck); }),
            Error(RunError::overflow, ErrorPlace::deadlineCheck));
}

TEST_F(NumbersTest, APendingRealFailureIsReportedInsteadOfTheErrorThatLedHere) {
  // The pending failure replaces the error passed in, but the place reported is still that of the
  // call.
  Quotient(1, 0);
  EXPECT_EQ(ErrorOf([] { FailWithError(RunError::badValue, ErrorPlace::rockMove); }),
            Error(RunError::divisionByZero, ErrorPlace::rockMove));
}

TEST_F(NumbersTest, ADivisionThatWorksLeavesNothingPending) {
  // 1 / 6 has no exact binary value: a merely inexact result must not count as a failure.
  EXPECT_DOUBLE_EQ(Quotient(1, 6), 1.0 / 6);
  EXPECT_NO_THROW(CheckRealError(ErrorPlace::deadlineCheck));
}

TEST(FloorTest, FloorRoundsTowardMinusInfinity) {
  // Cutting off the fraction would give 0 here.
  EXPECT_EQ(FloorOf(38.9999), 38);
  EXPECT_EQ(FloorOf(-0.5), -1);
  EXPECT_EQ(FloorOf(3), 3);
}

TEST(RandomTest, TheSequenceStartsTheSameInEveryRun) {
  SeedRandom();
  const std::uint32_t states[] = {0xF7F77BFC, 0x33A35BED, 0x84FEFFA2,
                                  0x21DA862B, 0xDFCACAD8, 0x064D5639};
  // The lowest bit is dropped and the other 31 are divided by 2^31, which a double holds exactly,
  // so the comparison can be exact.
  for (const std::uint32_t state : states) EXPECT_EQ(RandomUnit(), (state >> 1) / 2147483648.0);
  SeedRandom();
  EXPECT_NEAR(RandomUnit(), 0.9686200609, 1e-10);
  EXPECT_NEAR(RandomUnit(), 0.2017114116, 1e-10);
  EXPECT_NEAR(RandomUnit(), 0.5195159693, 1e-10);
}

TEST(RandomTest, TheFirstTwelveRockColumns) {
  SeedRandom();
  const int columns[] = {38, 8, 21, 6, 35, 1, 19, 38, 13, 31, 27, 35};
  // The first number, about 0.9686, times 39 is 37.78; its floor plus 1 is column 38.
  for (const int column : columns) EXPECT_EQ(1 + FloorOf(39 * RandomUnit()), column);
}

TEST(RandomTest, NumbersStayBelowOne) {
  SeedRandom();
  for (int i = 0; i < 100000; ++i) {
    const double r = RandomUnit();
    ASSERT_GE(r, 0);
    // A number of exactly 1 would put a rock in column 40, past the 39 the formula above allows.
    ASSERT_LT(r, 1);
  }
}

}  // namespace
