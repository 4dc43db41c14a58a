/*
 * Tests SharedHeatsink, which gathers parts meant to share one heatsink and gives a single verdict
 * for all of them. Each row builds a heatsink with a safety margin and adds its parts in order. It
 * then checks the verdict's problem, its kind, the rounded heatsink resistance and the limiting
 * part's index. Rows cover the hand-worked cases first and then each input problem. The last test
 * streams a thousand parts through add before a single call to verdict.
 */
#include "shared_heatsink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "test_support.h"

namespace velmora::test {

// limitingPart is the index within parts of the part that sets rthRadAir, or of the part that
// shows the problem. When terms tie, the lowest index is kept: TwoIdenticalParts and ThreeParts
// both expect 0.
struct HeatsinkRow {
  std::string name;
  std::vector<ThermalInputs> parts;
  double margin;
  SharedHeatsinkProblem problem;
  VerdictKind kind;
  double rthRadAir;
  std::size_t limitingPart;
};

// For problems, AmbientsDiffer points at the first part whose ambient differs from part 0's.
// TheFirstProblemIsTold has a negative power at 0 and a different ambient at 1, and expects
// NegativePower at 0. 1e308 + 1e308 overflows when the second part is added, hence index 1. 1e200
// x 1e200 is the lone part's free-air Tj.
class SharedHeatsinkOf : public testing::TestWithParam<HeatsinkRow> {};

TEST_P(SharedHeatsinkOf, GivesTheHeatsinkEveryPartNeeds) {
  // ofDegrees returns an optional and value() assumes it was accepted, so each row's margin must
  // be finite and at least 0.
  SharedHeatsink heatsink(SafetyMargin::ofDegrees(GetParam().margin).value());
  for (const ThermalInputs& each : GetParam().parts) heatsink.add(each);
  EXPECT_EQ(heatsink.partCount(), GetParam().parts.size());
  const SharedHeatsinkVerdict verdict = heatsink.verdict();
  EXPECT_EQ(verdict.problem, GetParam().problem);
  EXPECT_EQ(verdict.kind, GetParam().kind);
  // Bits keeps rows with no value strict: they must give +0.0 exactly.
  EXPECT_EQ(Bits(verdict.rthRadAir), Bits(GetParam().rthRadAir));
  EXPECT_EQ(verdict.limitingPart, GetParam().limitingPart);
}

// Rthj-air 60: none of these parts keeps cool in free air.
ThermalInputs part(double tamb, double pth, double rthjcase, double tmax, double rthjair = 60) {
  // Designated initialisers must follow the declaration order of ThermalInputs' members, so this
  // order cannot change on its own.
  return {.tamb = tamb, .pth = pth, .rthjair = rthjair, .rthjcase = rthjcase, .tmax = tmax};
}

// Worked cases. In ACoolPartWithoutPowerSetsIt the unpowered part's term is 60 - 50 - 0 x 2.5 =
// 10, which beats 150 - 50 - 20 x 2.5 = 50, so 10 / 20 = 0.5 at index 0. In
// ValueUnderHalfACentIsBad, 2.004 - 0 - 1 x 2 = 0.004 rounds to 0, and a rounded 0 is Bad, not
// Bof. In AtTheLimitInFreeAirIsNoVerdict, 25 + 1 x 125 = 150 equals Tjmax, which gives None.
constexpr auto kFine = SharedHeatsinkProblem::None;

// The worked cases are hand calculations: (Tjmax - m - Tamb - P x (Rthj-case + 1)) / sum of P.
INSTANTIATE_TEST_SUITE_P(
    Heatsinks, SharedHeatsinkOf,
    testing::Values(
        // Alone, each would allow 100 / 20 - 2.5 = 2.5.
        HeatsinkRow{"TwoIdenticalParts",
                    {part(50, 20, 1.5, 150), part(50, 20, 1.5, 150)},
                    0,
                    kFine,
                    VerdictKind::Bof,
                    1.25,
                    0},
        // Ts = 40 + 4 x 15 = 100, Tj_B = 100 + 5 x 5 = 125.
        HeatsinkRow{"MixedPairSetByTheSecond",
                    {part(40, 10, 1.5, 150), part(40, 5, 4, 125)},
                    0,
                    kFine,
                    VerdictKind::Bof,
                    4,
                    1},
        HeatsinkRow{"ThreeParts",
                    {part(50, 10, 1.5, 150), part(50, 10, 1.5, 150), part(50, 10, 1.5, 150)},
                    0,
                    kFine,
                    VerdictKind::Bof,
                    2.5,
                    0},
        // (125 - 10 - 40 - 25) / 15 = 3.333...
        HeatsinkRow{"MixedPairWithMargin",
                    {part(40, 10, 1.5, 150), part(40, 5, 4, 125)},
                    10,
                    kFine,
                    VerdictKind::Bof,
                    3.33,
                    1},
        HeatsinkRow{"EveryPartFineInFreeAir",
                    {part(25, 1, 4, 150, 50), part(25, 2, 4, 150, 50)},
                    0,
                    kFine,
                    VerdictKind::Good,
                    0,
                    0},
        // The first is fine in free air, and 25 + 50 x 2 = 125 is over 150 - 30: (95 - 10) / 3.
        HeatsinkRow{"TheMarginCallsForAHeatsink",
                    {part(25, 1, 4, 150, 50), part(25, 2, 4, 150, 50)},
                    30,
                    kFine,
                    VerdictKind::Bof,
                    28.33,
                    1},
        // A part fine on its own still shares the heatsink's heat: (125 - 2.5) / 11 against 65
        // / 11.
        HeatsinkRow{"OneFineInFreeAirOneNot",
                    {part(25, 1, 1.5, 150, 50), part(25, 10, 5, 150, 62)},
                    0,
                    kFine,
                    VerdictKind::Bof,
                    5.91,
                    1},
        // A part that gives nothing is heated by the others: 10 / 20 against 50 / 20.
        HeatsinkRow{"ACoolPartWithoutPowerSetsIt",
                    {part(50, 0, 1.5, 60), part(50, 20, 1.5, 150)},
                    0,
                    kFine,
                    VerdictKind::Bof,
                    0.5,
                    0},
        // 125 - 40 x 6 is the least term, below 0: even a perfect heatsink leaves the
        // third at 265 °C.
        HeatsinkRow{"APartNoHeatsinkCools",
                    {part(25, 1, 1.5, 150, 50), part(25, 30, 5, 150, 62), part(25, 40, 5, 150)},
                    0,
                    kFine,
                    VerdictKind::Bad,
                    0,
                    2},
        // 0.004 °C/W rounds to 0, as a part alone in calculate.
        HeatsinkRow{"ValueUnderHalfACentIsBad",
                    {part(0, 1, 1, 2.004, 10)},
                    0,
                    kFine,
                    VerdictKind::Bad,
                    0,
                    0},
        HeatsinkRow{"AtTheLimitInFreeAirIsNoVerdict",
                    {part(25, 1, 4, 150, 50), part(25, 1, 4, 150, 125)},
                    0,
                    kFine,
                    VerdictKind::None,
                    0,
                    0},
        HeatsinkRow{"AmbientsDiffer",
                    {part(40, 10, 1.5, 150), part(45, 5, 4, 125)},
                    0,
                    SharedHeatsinkProblem::AmbientsDiffer,
                    VerdictKind::None,
                    0,
                    1},
        HeatsinkRow{"NegativePower",
                    {part(40, 10, 1.5, 150), part(40, 10, 1.5, 150), part(40, -5, 4, 125)},
                    0,
                    SharedHeatsinkProblem::NegativePower,
                    VerdictKind::None,
                    0,
                    2},
        HeatsinkRow{"TheFirstProblemIsTold",
                    {part(40, -1, 1.5, 150), part(41, 5, 4, 125)},
                    0,
                    SharedHeatsinkProblem::NegativePower,
                    VerdictKind::None,
                    0,
                    0},
        HeatsinkRow{"PowersAddUpToZero",
                    {part(40, 0, 1.5, 150), part(40, 0, 4, 125)},
                    0,
                    SharedHeatsinkProblem::NoPower,
                    VerdictKind::None,
                    0,
                    0},
        HeatsinkRow{"NoPart", {}, 0, SharedHeatsinkProblem::NoPart, VerdictKind::None, 0, 0},
        HeatsinkRow{"SumOfPowersBeyondTheDoubles",
                    {part(0, 1e308, 0, 1e308, 0), part(0, 1e308, 0, 1e308, 0)},
                    0,
                    SharedHeatsinkProblem::Overflow,
                    VerdictKind::None,
                    0,
                    1},
        HeatsinkRow{"FreeAirTjBeyondTheDoubles",
                    {part(0, 1e200, 0, 1e300, 1e200)},
                    0,
                    SharedHeatsinkProblem::Overflow,
                    VerdictKind::None,
                    0,
                    0}),
    rowName<HeatsinkRow>);

// A long list on one heatsink is read part by part: the value for a thousand
// identical parts is the one-part headroom over the thousand powers.
TEST(SharedHeatsinkStream, AThousandPartsAddUp) {
  // Built with no margin argument; the expected 1.0 matches the formula at a margin of 0.
  SharedHeatsink heatsink;
  // Alone, each part reaches 50 + 0.1 x 2000 = 250 °C in free air, over 150, so a heatsink is
  // needed. Each part's term is 150 - 50 - 0.1 x 2.5 = 99.75.
  for (int i = 0; i < 1000; ++i) heatsink.add(part(50, 0.1, 1.5, 150, 2000));
  // The total power is a thousand 0.1s added as doubles, which lands near 100; rounding to cents
  // absorbs the difference.
  const SharedHeatsinkVerdict verdict = heatsink.verdict();
  EXPECT_EQ(verdict.kind, VerdictKind::Bof);
  EXPECT_EQ(verdict.rthRadAir, 1.0);  // (100 - 0.25) / 100 = 0.9975
  // All thousand terms are equal, so the first part stays the limiting one.
  EXPECT_EQ(verdict.limitingPart, 0U);
}

}  // namespace velmora::test
