/*
 * Checks roundToCents and roundDownToCents against tables of chosen doubles and against seeded
 * random sweeps. Each table row is one parameterised test, named after its row. Results are
 * compared through Bits, so a -0.0 where 0.0 is expected, or a result one off in the last bit,
 * fails. roundToCents should round to the nearest cent, with exact halves going away from zero.
 * roundDownToCents should go toward minus infinity without stepping down for noise beyond the
 * value's fifteenth digit. The sweeps check bounds rather than exact values, and use roundToCents
 * to confirm that roundDownToCents lands on whole cents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "number_text.h"
#include "test_support.h"

namespace velmora::test {

// One expectation for roundToCents. name becomes the test's suffix through rowName, so it must be
// unique within its instantiation.
struct RoundRow {
  std::string name;
  double value;
  double expected;
};

class RoundToCents : public testing::TestWithParam<RoundRow> {};

TEST_P(RoundToCents, GivesTheNearestTwoDecimalValue) {
  // Comparing bit patterns lets the Infinity row pass, since INFINITY matches itself bit for bit.
  // It also keeps TinyNegativeKeepsSignOfZero strict: -0.001 must give -0.0, not 0.0.
  EXPECT_EQ(Bits(roundToCents(GetParam().value)), Bits(GetParam().expected))
      << "value: " << GetParam().value;
}

// WorkedExampleBad is -55 / 30 = -1.8333..., the Bad limit of the thermal worked example, and must
// land on -1.83. The Binary rows hold decimals whose nearest double lies just below or just above
// the half cent, so 2.675 gives 2.67 while 0.005 gives 0.01.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToCents,
    testing::Values(
        RoundRow{"LargeLimitKeepsItsValue", 1234.567, 1234.57},
        RoundRow{"BelowHalfACentIsZero", 0.004, 0.0}, RoundRow{"Negative", -1.8333, -1.83},
        RoundRow{"WorkedExampleBad", -55.0 / 30.0, -1.83},
        RoundRow{"AlreadyTwoDecimals", 56.5, 56.5}, RoundRow{"SixThousandthsRoundsUp", 0.006, 0.01},
        RoundRow{"ExactHalfAwayFromZero", 0.125, 0.13},
        RoundRow{"NegativeExactHalfAwayFromZero", -0.125, -0.13},
        RoundRow{"ExactHalfAboveEvenDigit", 0.375, 0.38},
        RoundRow{"LargeExactHalf", 123456789.125, 123456789.13},
        RoundRow{"BinaryBelowHalf", 2.675, 2.67}, RoundRow{"BinaryBelowHalfNearOne", 1.005, 1.0},
        RoundRow{"BinaryAboveHalf", 0.005, 0.01}, RoundRow{"Millions", 1234567.891, 1234567.89},
        RoundRow{"HugeWholeNumber", 1e300, 1e300},
        RoundRow{"LargestDouble", std::numeric_limits<double>::max(),
                 std::numeric_limits<double>::max()},
        RoundRow{"TinyNegativeKeepsSignOfZero", -0.001, -0.0},
        RoundRow{"Subnormal", std::numeric_limits<double>::denorm_min(), 0.0},
        RoundRow{"Infinity", INFINITY, INFINITY}),
    rowName<RoundRow>);

// Exact halves of a cent where one step between doubles is more than a cent
// (magnitudes from 2^46 to 2^50): each rounds away from zero to the two-decimal
// value, which is then nearer the half itself than the next double. The fuzzer
// found the first of them.
INSTANTIATE_TEST_SUITE_P(
    HalfCentsOfLargeValues, RoundToCents,
    testing::Values(
        RoundRow{"FirstFoundNegativeThreeEighths", -589338232496096.375, -589338232496096.38},
        RoundRow{"OneEighthAboveTwoToThe40", 1099511627776.125, 1099511627776.13},
        RoundRow{"OneEighthAboveTwoToThe46", 70368744177664.125, 70368744177664.13},
        RoundRow{"NegativeFiveEighths", -70368744177664.625, -70368744177664.63},
        RoundRow{"SevenEighthsAboveTwoToThe47", 140737488355328.875, 140737488355328.88},
        RoundRow{"LastEighthBelowTwoToThe50", 1125899906842623.875, 1125899906842623.88}),
    rowName<RoundRow>);

struct RoundDownRow {
  std::string name;
  double value;
  double expected;
};

class RoundDownToCents : public testing::TestWithParam<RoundDownRow> {};

TEST_P(RoundDownToCents, GivesTheLargestTwoDecimalValueNotAboveIt) {
  // Here too the sign of zero counts: the NegativeZero row must give -0.0.
  EXPECT_EQ(Bits(roundDownToCents(GetParam().value)), Bits(GetParam().expected))
      << "value: " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RoundDownToCents,
    testing::Values(
        RoundDownRow{"WholeCents", 2.5, 2.5}, RoundDownRow{"ThirdsGoDown", 10.0 / 3.0, 3.33},
        RoundDownRow{"TwoThirdsGoDownNotToNearest", 20.0 / 3.0, 6.66},
        RoundDownRow{"NegativeGoesAwayFromZero", -1.8333, -1.84},
        RoundDownRow{"NegativeWhole", -350.0, -350.0},
        RoundDownRow{"BinaryNoiseAboveIsDropped", 0.1 * 3.0, 0.3},
        RoundDownRow{"BinaryNoiseBelowIsNoStepDown", 2.4999999999999996, 2.5},
        RoundDownRow{"DoubleJustBelowItsDecimal", 2.675, 2.67},
        RoundDownRow{"NinesJustBelowAWholeNumber", 4.999, 4.99},
        RoundDownRow{"TinyPositiveIsZero", 0.0001, 0.0},
        RoundDownRow{"TinyNegativeIsMinusACent", -0.0001, -0.01},
        RoundDownRow{"NegativeZero", -0.0, -0.0},
        RoundDownRow{"ThousandthsBelowTenToTheTwelve", 999999999999.999, 999999999999.99},
        RoundDownRow{"NegativeThousandthsBelowTenToTheTwelve", -999999999999.991, -1000000000000.0},
        RoundDownRow{"HugeWholeNumber", 1e300, 1e300},
        RoundDownRow{"Infinity", -INFINITY, -INFINITY}),
    rowName<RoundDownRow>);

// Over many random magnitudes the result is a whole number of cents within half a cent.
TEST(RoundToCentsSweep, StaysWithinHalfACentOnWholeCents) {
  // A fixed seed draws the same 100000 values on every run, so a failure can be reproduced from
  // the value printed with it.
  std::mt19937_64 random(20261212);
  // Magnitudes run from 1e-6 to 1e12, and the sign is drawn evenly.
  std::uniform_real_distribution<double> exponent(-6.0, 12.0);
  std::bernoulli_distribution negative(0.5);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::pow(10.0, exponent(random)) * (negative(random) ? -1.0 : 1.0);
    const double rounded = roundToCents(value);
    const double cents = rounded * 100.0;
    // The bound is half a cent plus a relative slack of 1e-15 for the double's own error. At 1e12
    // the slack is 0.001.
    ASSERT_LE(std::abs(rounded - value), 0.005 + std::abs(value) * 1e-15) << value;
    // rounded * 100 must be a whole number up to the same relative slack. An exact check would
    // fail, because most cent values have no exact double.
    ASSERT_LE(std::abs(cents - std::round(cents)), std::abs(cents) * 1e-15) << value;
  }
}

// Over many random values the result is a whole number of cents, not above the
// value's 15 digits and less than a cent below them.
TEST(RoundDownToCentsSweep, StaysWithinACentBelow) {
  // This sweep uses a separate seed and a narrower range, 1e-4 to 1e10.
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> exponent(-4.0, 10.0);
  std::bernoulli_distribution negative(0.5);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::pow(10.0, exponent(random)) * (negative(random) ? -1.0 : 1.0);
    const double down = roundDownToCents(value);
    // Rounding a rounded-down value to the nearest cent must leave it unchanged bit for bit, which
    // shows it already sits on whole cents.
    ASSERT_EQ(roundToCents(down), down) << value;
    // The relative slack of 1e-14 lets down exceed value by noise in its last digits, as when
    // 2.4999999999999996 goes up to 2.5.
    ASSERT_LE(down, value + std::abs(value) * 1e-14) << value;
    // The lower bound keeps the result less than a cent below the value, with the same slack.
    ASSERT_GT(down, value - 0.01 - std::abs(value) * 1e-14) << value;
  }
}

}  // namespace velmora::test
