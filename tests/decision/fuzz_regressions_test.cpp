#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "number_text.h"

// Inputs on which the fuzz targets (fuzz/) once caught the core out.
namespace velmora::test {

struct RegressRoundRow {
  std::string name;
  double value;
  double expected;
};

class RegressRoundToCents : public testing::TestWithParam<RegressRoundRow> {};

TEST_P(RegressRoundToCents, GivesTheNearestTwoDecimalValue) {
  EXPECT_EQ(Bits(roundToCents(GetParam().value)), Bits(GetParam().expected))
      << "value: " << GetParam().value;
}

// Exact halves of a cent where one step between doubles is more than a cent
// (magnitudes from 2^46 to 2^50): each rounds away from zero to the two-decimal
// value, which is then nearer the half itself than the next double.
INSTANTIATE_TEST_SUITE_P(
    HalfCentsOfLargeValues, RegressRoundToCents,
    testing::Values(
        RegressRoundRow{"FirstFoundNegativeThreeEighths", -589338232496096.375,
                        -589338232496096.38},
        RegressRoundRow{"OneEighthAboveTwoToThe46", 70368744177664.125, 70368744177664.13},
        RegressRoundRow{"NegativeFiveEighths", -70368744177664.625, -70368744177664.63},
        RegressRoundRow{"SevenEighthsAboveTwoToThe47", 140737488355328.875, 140737488355328.88},
        RegressRoundRow{"LastEighthBelowTwoToThe50", 1125899906842623.875, 1125899906842623.88}),
    rowName<RegressRoundRow>);

}  // namespace velmora::test
