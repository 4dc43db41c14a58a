/*
 * Tests the single-part thermal decision. decide reads the five field texts with a decimal
 * separator and returns a verdict kind and sentence; decideWithMargin does the same against Tjmax
 * less a safety margin. Each verdict row runs through several entry points that must agree:
 * decide, decideWithMargin at a margin of 0, the sentence-free figure functions, calculate on
 * inputs from readThermalInputs, and a SharedHeatsink holding only that part. Failure rows check
 * that each of those that reads the fields throws CalculationError with the row's reason instead
 * of returning. The last tests pin which margins SafetyMargin accepts, its overflow, and the
 * free-air and on-heatsink junction temperatures.
 */
#include "thermal_decision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "safety_margin.h"
#include "shared_heatsink.h"
#include "test_support.h"

namespace velmora::test {

// The five field texts in the window's order.
struct Fields {
  // Empty texts read as 0, as the EmptyRthjairGivesAmbient row shows with Tj = 25 + 4 x 0.
  std::string tamb, pth, rthjair, rthjcase, tmax;
};

// The separator only changes how numbers are written in the sentence. Fields are still read with
// '.', as 1.1 in UnroundedTjWithSeparator shows: 25 + 3 x 1.1 gives 28?3.
Verdict decideFields(const Fields& f, const std::string& separator = ".") {
  return decide(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax, separator);
}

// Good and Bof sentences append the number and its unit to these prefixes, while Bad is the whole
// sentence. None gives an empty text.
const std::string kGood = "Montage sans dissipateur possible: Tj=";
const std::string kBof = "Radiateur avec pâte thermique et RTHrad-air <";
const std::string kBad = "Changez de boitier ou de composant !!";

// A Tj exactly on Tjmax, as 25 + 1 x 175 = 200, gives None even when the heatsink limit is below
// zero. TjComparedWithoutTolerance relies on 0.1 + 0.2 being just above 0.3 as a double, so it is
// not Good, and its limit 0.3 - 0.1 - 1 x 1 = -0.8 is Bad.
struct VerdictRow {
  std::string name;
  Fields fields;
  std::string separator;
  VerdictKind kind;
  std::string text;
};

// In TypedAsInTheWindow, spaces around and inside a number are ignored and a trailing unit is
// dropped. '5,9' must read as 5 for the limit to come out at 6.5.
class Decide : public testing::TestWithParam<VerdictRow> {};

TEST_P(Decide, ChoosesTheVerdictAndItsSentence) {
  const Verdict verdict = decideFields(GetParam().fields, GetParam().separator);
  EXPECT_EQ(verdict.kind, GetParam().kind);
  EXPECT_EQ(verdict.text, GetParam().text);
}

// A margin of 0 changes nothing, whatever the row.
TEST_P(Decide, WithAMarginOfZeroGivesTheSameVerdict) {
  const Fields& f = GetParam().fields;
  const Verdict verdict =
      decideWithMargin(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax,
                       SafetyMargin::ofDegrees(0.0).value(), GetParam().separator);
  EXPECT_EQ(verdict.kind, GetParam().kind);
  EXPECT_EQ(verdict.text, GetParam().text);
}

// The figures without the sentence are the calculation's, margin or not.
TEST_P(Decide, GivesTheSameFiguresWithoutTheSentence) {
  const Fields& f = GetParam().fields;
  const ThermalInputs part = readThermalInputs(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax);
  // calculate gives the Calculation that the figures below must match.
  const Calculation calculation = calculate(part);
  // The figures must match calculate bit for bit, so the zero-margin path may not round any
  // differently.
  const CalculationFigures figures =
      calculateFiguresWithMargin(part, SafetyMargin::ofDegrees(0.0).value());
  EXPECT_EQ(figures.kind, calculation.verdict.kind);
  EXPECT_EQ(Bits(figures.tj), Bits(calculation.tj));
  EXPECT_EQ(Bits(figures.rthRadAir), Bits(calculation.rthRadAir));
  EXPECT_EQ(calculateFigures(part).kind, calculation.verdict.kind);
}

// A part alone on a heatsink is the part of the window: same verdict, same value.
// A negative power is refused on a shared heatsink (SharedHeatsinkTest).
TEST_P(Decide, AHeatsinkOfThatPartAloneGivesTheSameVerdict) {
  const Fields& f = GetParam().fields;
  const ThermalInputs part = readThermalInputs(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax);
  // decide accepts a negative power (NegativePowerLowersTj), but the heatsink reports it as a
  // problem, so the comparison cannot hold.
  if (part.pth < 0.0) GTEST_SKIP() << "a negative power";
  SharedHeatsink heatsink;
  heatsink.add(part);
  const SharedHeatsinkVerdict shared = heatsink.verdict();
  const Calculation alone = calculate(part);
  EXPECT_EQ(shared.problem, SharedHeatsinkProblem::None);
  EXPECT_EQ(shared.kind, alone.verdict.kind);
  // Values are compared only for Bof. For Good and Bad, calculate still gives a value (56.5 and
  // -1.83 in the worked cases), while the heatsink reports 0.
  if (alone.verdict.kind == VerdictKind::Bof) {
    EXPECT_EQ(Bits(shared.rthRadAir), Bits(alone.rthRadAir));
  }
}

// Worked rows use 25 °C, 62 °C/W in free air, 5 °C/W to the case and a Tjmax of 150. At 2 W, Tj =
// 25 + 2 x 62 = 149, under 150, so Good. At 10 W, Tj is 645 and the limit is (150 - 25 - 10 x (5 +
// 1)) / 10 = 6.5, so Bof. At 30 W, -55 / 30 rounds to -1.83, below zero, so Bad.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, Decide,
    testing::Values(
        VerdictRow{"OneCalculationFromStart",
                   {"25", "2", "62", "5", "200"},
                   ".",
                   VerdictKind::Good,
                   kGood + "149°C"},
        VerdictRow{
            "WorkedGood", {"25", "2", "62", "5", "150"}, ".", VerdictKind::Good, kGood + "149°C"},
        VerdictRow{
            "WorkedBof", {"25", "10", "62", "5", "150"}, ".", VerdictKind::Bof, kBof + "6.5°C/W"},
        VerdictRow{"WorkedBofWithFakeSeparator",
                   {"25", "10", "62", "5", "150"},
                   "?",
                   VerdictKind::Bof,
                   kBof + "6?5°C/W"},
        VerdictRow{"WorkedBad", {"25", "30", "62", "5", "150"}, ".", VerdictKind::Bad, kBad},
        VerdictRow{"UnroundedTjWithSeparator",
                   {"25", "3", "1.1", "", "200"},
                   "?",
                   VerdictKind::Good,
                   kGood + "28?3°C"},
        VerdictRow{
            "TjEqualToTmaxIsNoVerdict", {"25", "1", "175", "", "200"}, ".", VerdictKind::None, ""},
        // With no room left for a heatsink either, equality still gives no verdict.
        VerdictRow{"TjEqualToTmaxWithoutRoomIsNoVerdict",
                   {"25", "1", "175", "175", "200"},
                   ".",
                   VerdictKind::None,
                   ""},
        VerdictRow{"TjComparedWithoutTolerance",
                   {"0.1", "1", "0.2", "0", "0.3"},
                   ".",
                   VerdictKind::Bad,
                   kBad},
        VerdictRow{"EmptyRthjairGivesAmbient",
                   {"25", "4", "", "", "200"},
                   ".",
                   VerdictKind::Good,
                   kGood + "25°C"},
        VerdictRow{"LimitBelowHalfACentIsBad",
                   {"0", "1", "10", "1", "2.004"},
                   ".",
                   VerdictKind::Bad,
                   kBad},
        VerdictRow{"LimitOfSixThousandthsIsBof",
                   {"0", "1", "10", "1", "2.006"},
                   ".",
                   VerdictKind::Bof,
                   kBof + "0.01°C/W"},
        VerdictRow{"NegativePowerLowersTj",
                   {"25", "-2", "10", "5", "150"},
                   ".",
                   VerdictKind::Good,
                   kGood + "5°C"},
        VerdictRow{"LargeLimitKeepsItsValue",
                   {"0", "1", "2000", "0", "1235.567"},
                   "?",
                   VerdictKind::Bof,
                   kBof + "1234?57°C/W"},
        VerdictRow{"TypedAsInTheWindow",
                   {" 25 ", "1 0", "62 °C/W", "5,9", "1 5 0"},
                   ".",
                   VerdictKind::Bof,
                   kBof + "6.5°C/W"}),
    rowName<VerdictRow>);

// An empty, unit-only or underflowing power reads as 0 and gives DivisionByZero, even where Tj is
// already under Tjmax. An overflow while reading is reported first, as in
// ReadOverflowComesBeforeDivision, where the power is also empty.
struct FailureRow {
  std::string name;
  Fields fields;
  CalculationError::Reason reason;
};

// Overflow rows follow the calculation: 1e200 x 1e200 for Tj, then 1e308 - (-1e308) for Tjmax -
// Tamb. Next comes 1.7e308 - 1 x (-1.7e308 + 1) for the limit before division, and 1e10 / 1e-300
// for the quotient, even though that part's Tj of 0 is under Tjmax.
class DecideFailure : public testing::TestWithParam<FailureRow> {};

TEST_P(DecideFailure, ThrowsAndReturnsNothing) {
  try {
    const Verdict verdict = decideFields(GetParam().fields);
    // Reaching this line means nothing was thrown; the returned text is printed to show what came
    // back.
    FAIL() << "returned \"" << verdict.text << '"';
  } catch (const CalculationError& error) {
    // An exception of any other type is not caught here, and GoogleTest reports it as a failure.
    EXPECT_EQ(error.reason(), GetParam().reason) << error.what();
  }
}

TEST_P(DecideFailure, GivesNoFiguresWithoutTheSentenceEither) {
  const Fields& f = GetParam().fields;
  try {
    const ThermalInputs part = readThermalInputs(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax);
    const CalculationFigures figures =
        calculateFiguresWithMargin(part, SafetyMargin::ofDegrees(0.0).value());
    FAIL() << "returned Tj " << figures.tj;
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.reason(), GetParam().reason) << error.what();
  }
}

TEST_P(DecideFailure, WithAMarginOfZeroFailsTheSameWay) {
  const Fields& f = GetParam().fields;
  try {
    const Verdict verdict = decideWithMargin(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax,
                                             SafetyMargin::ofDegrees(0.0).value());
    FAIL() << "returned \"" << verdict.text << '"';
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.reason(), GetParam().reason) << error.what();
  }
}

constexpr auto kDivision = CalculationError::Reason::DivisionByZero;
constexpr auto kOverflow = CalculationError::Reason::Overflow;

INSTANTIATE_TEST_SUITE_P(
    Failures, DecideFailure,
    testing::Values(
        FailureRow{"FieldsAsAtStart", {"25", "", "", "", "200"}, kDivision},
        FailureRow{"PowerZeroEvenWhenGood", {"25", "0", "62", "5", "200"}, kDivision},
        FailureRow{"PowerNegativeZero", {"25", "-0", "62", "5", "200"}, kDivision},
        FailureRow{"PowerUnit", {"25", "W", "62", "5", "200"}, kDivision},
        FailureRow{"PowerTooSmallForADouble", {"25", "1e-400", "62", "5", "200"}, kDivision},
        FailureRow{"PowerAndTemperaturesZero", {"0", "0", "0", "0", "0"}, kDivision},
        FailureRow{"ReadOverflowComesBeforeDivision", {"25", "", "", "1e999", "200"}, kOverflow},
        FailureRow{"AmbientReadOverflow", {"1e400", "1", "1", "1", "1"}, kOverflow},
        FailureRow{"TjOverflow", {"25", "1e200", "1e200", "5", "200"}, kOverflow},
        FailureRow{"DifferenceOverflow", {"-1e308", "1", "0", "0", "1e308"}, kOverflow},
        FailureRow{"QuotientOverflow", {"0", "1e-300", "0", "0", "1e10"}, kOverflow},
        FailureRow{"RawOverflow", {"0", "1", "0", "-1.7e308", "1.7e308"}, kOverflow}),
    rowName<FailureRow>);

TEST(ReadThermalInputs, ReadsEachFieldIntoItsQuantity) {
  const ThermalInputs inputs = readThermalInputs("25", "2", "62", "5", "200");
  EXPECT_EQ(inputs.tamb, 25.0);
  EXPECT_EQ(inputs.pth, 2.0);
  EXPECT_EQ(inputs.rthjair, 62.0);
  EXPECT_EQ(inputs.rthjcase, 5.0);
  EXPECT_EQ(inputs.tmax, 200.0);
  // RthCaseRad is the 1 added to Rthj-case in every limit worked here, as in 10 x (5 + 1).
  EXPECT_EQ(RthCaseRad, 1);
}

// The quantities behind the sentences of the worked examples: Tj unrounded,
// the limit rounded to cents, whatever the verdict quotes.
TEST(Calculate, GivesTheTwoQuantitiesWithTheVerdict) {
  const Calculation good =
      calculate({.tamb = 25, .pth = 2, .rthjair = 62, .rthjcase = 5, .tmax = 150});
  // Tj is kept unrounded.
  EXPECT_EQ(good.tj, 149.0);
  // The limit is computed even for a Good verdict: (150 - 25 - 2 x 6) / 2 = 56.5.
  EXPECT_EQ(good.rthRadAir, 56.5);
  EXPECT_EQ(good.verdict.kind, VerdictKind::Good);
  const Calculation bad =
      calculate({.tamb = 25, .pth = 30, .rthjair = 62, .rthjcase = 5, .tmax = 150});
  // For Bad, Tj is the free-air value, 25 + 62 x 30 = 1885.
  EXPECT_EQ(bad.tj, 25.0 + 62.0 * 30.0);
  // The limit is the rounded negative value that the Bad sentence never quotes.
  EXPECT_EQ(bad.rthRadAir, -1.83);
  EXPECT_EQ(bad.verdict.text, kBad);
  // A zero power throws rather than returning a Calculation.
  EXPECT_THROW(calculate({.tamb = 25, .pth = 0, .rthjair = 62, .rthjcase = 5, .tmax = 150}),
               CalculationError);
}

// With a margin m the verdict is the one for Tjmax - m: the same part goes from
// free air to a heatsink, and from a heatsink to a change of part.
struct MarginRow {
  std::string name;
  Fields fields;
  double margin;
  VerdictKind kind;
  std::string text;
};

// In GoodBecomesBof the limit drops to 140, Tj 149 is above it, and (140 - 25 - 2 x 6) / 2 = 51.5.
// BofValueShrinks gives (125 - 25 - 60) / 10 = 4. BofBecomesBad gives 85 - 25 - 60 = 0, and a
// limit of 0 is Bad. The last row puts Tj = 25 + 150 exactly on 200 - 25.
class DecideWithMargin : public testing::TestWithParam<MarginRow> {};

TEST_P(DecideWithMargin, KeepsTjUnderTjmaxLessTheMargin) {
  const Fields& f = GetParam().fields;
  const Verdict verdict = decideWithMargin(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax,
                                           SafetyMargin::ofDegrees(GetParam().margin).value());
  EXPECT_EQ(verdict.kind, GetParam().kind);
  EXPECT_EQ(verdict.text, GetParam().text);
}

TEST_P(DecideWithMargin, GivesTheSameKindWithoutTheSentence) {
  const Fields& f = GetParam().fields;
  const CalculationFigures figures =
      calculateFiguresWithMargin(readThermalInputs(f.tamb, f.pth, f.rthjair, f.rthjcase, f.tmax),
                                 SafetyMargin::ofDegrees(GetParam().margin).value());
  // Only the kind is compared, since the figures carry no sentence.
  EXPECT_EQ(figures.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, DecideWithMargin,
    testing::Values(
        MarginRow{"GoodStaysGoodBelowTheMargin",
                  {"25", "2", "62", "5", "200"},
                  25,
                  VerdictKind::Good,
                  kGood + "149°C"},
        MarginRow{"GoodBecomesBof",
                  {"25", "2", "62", "5", "150"},
                  10,
                  VerdictKind::Bof,
                  kBof + "51.5°C/W"},
        MarginRow{"BofValueShrinks",
                  {"25", "10", "62", "5", "150"},
                  25,
                  VerdictKind::Bof,
                  kBof + "4°C/W"},
        MarginRow{"BofBecomesBad", {"25", "10", "62", "5", "150"}, 65, VerdictKind::Bad, kBad},
        MarginRow{"TjAtTjmaxLessMarginIsNoVerdict",
                  {"25", "1", "150", "5", "200"},
                  25,
                  VerdictKind::None,
                  ""}),
    rowName<MarginRow>);

struct MarginValueRow {
  std::string name;
  double degrees;
  bool accepted;
};

class SafetyMarginOf : public testing::TestWithParam<MarginValueRow> {};

// -0.0 is accepted and must read back as +0.0.
TEST_P(SafetyMarginOf, TakesOnlyFiniteValuesOfAtLeastZero) {
  const auto margin = SafetyMargin::ofDegrees(GetParam().degrees);
  ASSERT_EQ(margin.has_value(), GetParam().accepted);
  if (margin) {
    // -0.0 == 0.0 is true, so the NegativeZeroIsZero row expects the bits of +0.0.
    EXPECT_EQ(Bits(margin->degrees()), Bits(GetParam().degrees == 0.0 ? 0.0 : GetParam().degrees));
  }
}

INSTANTIATE_TEST_SUITE_P(Values, SafetyMarginOf,
                         testing::Values(MarginValueRow{"Zero", 0.0, true},
                                         MarginValueRow{"NegativeZeroIsZero", -0.0, true},
                                         MarginValueRow{"Usual", 15.0, true},
                                         MarginValueRow{"Fraction", 2.5, true},
                                         MarginValueRow{"Negative", -0.01, false},
                                         MarginValueRow{"Infinite", INFINITY, false},
                                         MarginValueRow{"NotANumber", NAN, false}),
                         rowName<MarginValueRow>);

TEST(SafetyMargin, IsZeroUnlessAsked) { EXPECT_EQ(Bits(SafetyMargin().degrees()), Bits(0.0)); }

TEST(SafetyMargin, AJunctionLimitBeyondTheDoublesIsAnOverflow) {
  const SafetyMargin margin = SafetyMargin::ofDegrees(1.7e308).value();
  // junctionLimit is Tjmax less the margin, and 150 - 1.7e308 is still finite.
  EXPECT_EQ(margin.junctionLimit(150.0), 150.0 - 1.7e308);
  // -1.7e308 - 1.7e308 overflows to infinity, which must throw rather than return.
  EXPECT_THROW((void)margin.junctionLimit(-1.7e308), CalculationError);
}

// The two temperatures the page's chart draws, on the worked example's part:
// 25 + 62 x 10 in free air, 25 + 10 x (5 + 1 + 6.5) = 150 on the heatsink its
// verdict asks for.
TEST(JunctionTemperature, InFreeAirAndOnAHeatsink) {
  const ThermalInputs part{.tamb = 25, .pth = 10, .rthjair = 62, .rthjcase = 5, .tmax = 150};
  EXPECT_EQ(junctionInFreeAir(part), 645.0);
  EXPECT_EQ(junctionOnHeatsink(part, 6.5), 150.0);
  // With no heatsink resistance, only the case and the 1 remain: 25 + 10 x 6 = 85.
  EXPECT_EQ(junctionOnHeatsink(part, 0.0), 85.0);
}

}  // namespace velmora::test
