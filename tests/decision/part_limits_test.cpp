/*
 * Checks partLimits, which takes a part's ThermalInputs and a safety margin in degrees. It gives
 * three optional limits, each rounded down to the cent: the power without a heatsink, the ambient
 * temperature without one, and the power with a perfect heatsink. A limit is absent in the rows
 * with zero or negative resistances or with figures beyond the double range.
 */
#include "part_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_support.h"

namespace velmora::test {

struct LimitsRow {
  std::string name;
  ThermalInputs part;
  double margin;
  std::optional<double> power;
  std::optional<double> ambient;
  std::optional<double> perfectPower;
};

class PartLimitsOf : public testing::TestWithParam<LimitsRow> {};

// Bit patterns are compared, so a sign or last-bit difference fails, and two absent limits compare
// equal.
std::optional<Bits> bitsOf(std::optional<double> value) {
  return value ? std::optional<Bits>(Bits(*value)) : std::nullopt;
}

TEST_P(PartLimitsOf, GivesEachLimitRoundedDown) {
  // Each row's margin is one ofDegrees accepts.
  const PartLimits limits =
      partLimits(GetParam().part, SafetyMargin::ofDegrees(GetParam().margin).value());
  EXPECT_EQ(bitsOf(limits.powerWithoutHeatsink), bitsOf(GetParam().power));
  EXPECT_EQ(bitsOf(limits.ambientWithoutHeatsink), bitsOf(GetParam().ambient));
  EXPECT_EQ(bitsOf(limits.powerWithPerfectHeatsink), bitsOf(GetParam().perfectPower));
}

// Headroom 150 − 25 = 125: power 125 / 50 = 2.5, ambient 150 − 10 × 50 = −350, perfect heatsink
// power 125 / (4 + 1) = 25; a 25-degree margin leaves 100, giving 2, −375 and 20.
constexpr ThermalInputs kWorkedPart{
    .tamb = 25, .pth = 10, .rthjair = 50, .rthjcase = 4, .tmax = 150};

// MarginWithCents: 112.5 / 62 = 1.814… goes down to 1.81, ambient 150 − 12.5 − 2 × 62 = 13.5, and
// 112.5 / 6 = 18.75. With Rthj-case at −1 the perfect-heatsink divisor is 0, so that limit is
// absent.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartLimitsOf,
    testing::Values(
        LimitsRow{"Worked", kWorkedPart, 0, 2.5, -350, 25},
        LimitsRow{"WorkedWithMargin", kWorkedPart, 25, 2, -375, 20},
        // 125 / 3 and 125 / 6: the nearest cent would be beyond the limit.
        LimitsRow{"ThirdsRoundedDown",
                  {.tamb = 25, .pth = 1, .rthjair = 30, .rthjcase = 5, .tmax = 150},
                  0,
                  4.16,
                  120,
                  20.83},
        LimitsRow{"MarginWithCents",
                  {.tamb = 25, .pth = 2, .rthjair = 62, .rthjcase = 5, .tmax = 150},
                  12.5,
                  1.81,
                  13.5,
                  18.75},
        LimitsRow{"AmbientAboveTheLimitGivesNegativePowers",
                  {.tamb = 160, .pth = 1, .rthjair = 50, .rthjcase = 4, .tmax = 150},
                  0,
                  -0.2,
                  100,
                  -2},
        LimitsRow{"NoResistanceToAirPutsNoCeilingOnPower",
                  {.tamb = 25, .pth = 1, .rthjair = 0, .rthjcase = 4, .tmax = 150},
                  0,
                  std::nullopt,
                  150,
                  25},
        LimitsRow{"NegativeResistancesPutNoCeilingOnPower",
                  {.tamb = 25, .pth = 1, .rthjair = -1, .rthjcase = -1, .tmax = 150},
                  0,
                  std::nullopt,
                  151,
                  std::nullopt},
        LimitsRow{"NoFigureBeyondTheDoubles",
                  {.tamb = -1.7e308, .pth = 1e308, .rthjair = 1e10, .rthjcase = 4, .tmax = 1.7e308},
                  0,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt}),
    rowName<LimitsRow>);

}  // namespace velmora::test
