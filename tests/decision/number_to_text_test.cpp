/*
 * Checks numberToText, which writes a double with at most fifteen significant digits, no trailing
 * zeros and no digit grouping. The caller's separator stands in place of the decimal point. Values
 * from 1E+15 up, or below 0.00001, switch to exponent form with a sign and at least two exponent
 * digits. Negative zero is written "0" and negative infinity "-inf". A last test checks that
 * roundToCents results print with at most two decimals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "number_text.h"
#include "test_support.h"

namespace velmora::test {

// Fake separators so that no row can pass through a stray period.
constexpr const char* kQuestionMark = "?";
// A multi-byte separator, which must be inserted whole.
constexpr const char* kArabicDecimal = "\u066b";

struct TextRow {
  std::string name;
  double value;
  std::string separator;
  std::string expected;
};

class NumberToText : public testing::TestWithParam<TextRow> {};

TEST_P(NumberToText, WritesTheDefaultText) {
  EXPECT_EQ(numberToText(GetParam().value, GetParam().separator), GetParam().expected);
}

// Fifteen digits decide the form: 999999999999999.9 rounds to 1E+15 and so turns to exponent form,
// while 0.1 + 0.2 loses its error and reads 0?3.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberToText,
    testing::Values(
        TextRow{"WholeNumber", 149.0, kQuestionMark, "149"},
        TextRow{"OneDecimal", 6.5, kQuestionMark, "6?5"},
        TextRow{"PeriodSeparator", 6.5, ".", "6.5"}, TextRow{"CommaSeparator", 6.5, ",", "6,5"},
        TextRow{"MultiByteSeparator", 6.5, kArabicDecimal, "6\u066b5"},
        TextRow{"ComputedSum", 25 + 1.1 * 3, kQuestionMark, "28?3"},
        TextRow{"NoGrouping", 1234.57, kQuestionMark, "1234?57"},
        TextRow{"Negative", -1.83, kQuestionMark, "-1?83"},
        TextRow{"NegativeZero", -0.0, kQuestionMark, "0"},
        TextRow{"TrailingZerosDropped", 7.0, kQuestionMark, "7"},
        TextRow{"FifteenDigitsAtMost", 0.1 + 0.2, kQuestionMark, "0?3"},
        TextRow{"OneThird", 1.0 / 3.0, kQuestionMark, "0?333333333333333"},
        TextRow{"TwoThirdsRoundsLastDigit", 2.0 / 3.0, kQuestionMark, "0?666666666666667"},
        TextRow{"LargestPlainWholeNumber", 999999999999999.0, kQuestionMark, "999999999999999"},
        TextRow{"RoundsIntoExponentForm", 999999999999999.9, kQuestionMark, "1E+15"},
        TextRow{"ExponentFormWithDecimals", 1234567890123456.0, kQuestionMark,
                "1?23456789012346E+15"},
        TextRow{"SmallestPlain", 0.00001, kQuestionMark, "0?00001"},
        TextRow{"SmallPlainWithDigits", 0.0000123, kQuestionMark, "0?0000123"},
        TextRow{"SmallExponentForm", 0.000001, kQuestionMark, "1E-06"},
        TextRow{"NegativeSmallExponentForm", -2.5e-6, kArabicDecimal, "-2\u066b5E-06"},
        TextRow{"ThreeDigitExponent", 1e100, kQuestionMark, "1E+100"},
        TextRow{"LargestDouble", std::numeric_limits<double>::max(), kQuestionMark,
                "1?79769313486232E+308"},
        TextRow{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), kQuestionMark,
                "4?94065645841247E-324"},
        TextRow{"Infinity", -INFINITY, kQuestionMark, "-inf"}),
    rowName<TextRow>);

// What roundToCents gives is never written with more than two decimals.
TEST(NumberToTextOfCents, ShowsAtMostTwoDecimals) {
  // A fixed seed gives the same 100000 values on every run.
  std::mt19937_64 random(1212);
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  for (int i = 0; i < 100000; ++i) {
    const std::string text = numberToText(roundToCents(value(random)), kQuestionMark);
    const auto separator = text.find('?');
    // Either no separator, or at most two digits after it, the last not a zero.
    ASSERT_TRUE(separator == std::string::npos ||
                (text.size() - separator - 1 <= 2 && text.back() != '0'))
        << text;
    // Within ±1e6 no cent value reaches exponent form.
    ASSERT_EQ(text.find('E'), std::string::npos) << text;
  }
}

}  // namespace velmora::test
