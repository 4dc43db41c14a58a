/*
 * Checks readFieldNumber, which reads the number at the start of a cell. Spaces, tabs and line
 * feeds are skipped anywhere, only the period marks decimals, and an exponent needs e or E with
 * digits. Reading stops at the first character that cannot continue the number. Text with no
 * number reads as 0, too small a value as a signed zero, and too large a value throws
 * CalculationError with reason Overflow. readFieldNumberWholly gives the same value and tells
 * whether the cell was blank and whether anything was left unread.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "number_text.h"
#include "test_support.h"

namespace velmora::test {

struct ReadRow {
  std::string name;
  std::string text;
  double expected;
};

class ReadFieldNumber : public testing::TestWithParam<ReadRow> {};

// Bits compares bit patterns, so -0.0 and 0.0 differ and the signed-zero rows are really checked.
TEST_P(ReadFieldNumber, ReadsTheLeadingNumber) {
  EXPECT_EQ(Bits(readFieldNumber(GetParam().text)), Bits(GetParam().expected))
      << "text: \"" << GetParam().text << '"';
}

// "\t-\n1 2\t.\n5 e 1" reads as −12.5e1 = −125. In the halfway row, 2^53 + 1 sits exactly between
// the doubles 2^53 and 2^53 + 2, and only the final 1 lifts it above the midpoint.
// "0.000000000000000000001e320" is 1e-21 × 1e320 = 1e299 and must not overflow on the way.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, ReadFieldNumber,
    testing::Values(
        ReadRow{"BlankBetweenDigits", "1 000", 1000.0}, ReadRow{"BlankBeforePeriod", "12 .5", 12.5},
        ReadRow{"CommaEndsTheNumber", "1,5", 1.0}, ReadRow{"Exponent", "2e3", 2000.0},
        ReadRow{"LettersAfterDigits", "12abc", 12.0}, ReadRow{"LetterOnly", "W", 0.0},
        ReadRow{"Empty", "", 0.0}, ReadRow{"Negative", "-0.5", -0.5},
        ReadRow{"PlusSign", "+3", 3.0}, ReadRow{"NoIntegerDigits", ".5", 0.5},
        ReadRow{"NoFractionDigits", "5.", 5.0}, ReadRow{"NegativeZero", "-0", -0.0},
        ReadRow{"BlanksOnly", " \t\n ", 0.0},
        ReadRow{"TabsAndLineFeedsAnywhere", "\t-\n1 2\t.\n5 e 1", -125.0},
        ReadRow{"CarriageReturnIsNotABlank", "\r5", 0.0},
        ReadRow{"NoBreakSpaceEndsTheNumber", "1\u00a0000", 1.0}, ReadRow{"PeriodAlone", ".", 0.0},
        ReadRow{"SignAlone", "-", 0.0}, ReadRow{"SignThenPeriod", "-.", 0.0},
        ReadRow{"TwoSigns", "+-5", 0.0}, ReadRow{"SecondPeriodEnds", "1.2.3", 1.2},
        ReadRow{"UpperCaseExponent", "1E-2", 0.01}, ReadRow{"ExponentPlusSign", "1.5e+2", 150.0},
        ReadRow{"ExponentLetterAlone", "1e", 1.0}, ReadRow{"ExponentSignAlone", "1e+", 1.0},
        ReadRow{"ExponentTwoSigns", "1e+-3", 1.0}, ReadRow{"SecondExponentEnds", "1e2e3", 100.0},
        ReadRow{"LetterDIsNoExponent", "1D3", 1.0}, ReadRow{"HexPrefixIsNotHonoured", "&H10", 0.0},
        ReadRow{"OctalPrefixIsNotHonoured", "&O17", 0.0},
        ReadRow{"HexDigitsAreLetters", "0x1A", 0.0}, ReadRow{"InfinityIsAWord", "inf", 0.0},
        ReadRow{"NanIsAWord", "nan", 0.0}, ReadRow{"LeadingZeros", "000012.50", 12.5},
        ReadRow{"TooSmallReadsAsZero", "1e-400", 0.0},
        ReadRow{"TooSmallKeepsItsSign", "-1e-400", -0.0},
        ReadRow{"SmallestSubnormal", "4.9406564584124654e-324",
                std::numeric_limits<double>::denorm_min()},
        ReadRow{"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        ReadRow{"ZeroWithHugeExponent", "0e99999999999999999999", 0.0},
        ReadRow{"LeadingFractionZerosThenExponent", "0.000000000000000000001e320", 1e299},
        ReadRow{"IntegerDigitsThenTinyExponent", "100000e-330", 0.0},
        ReadRow{"HalfwayNeedsAllDigits",
                "9007199254740993.000000000000000000000000000000000000000000000000001",
                9007199254740994.0}),
    rowName<ReadRow>);

struct OverflowRow {
  std::string name;
  std::string text;
};

class ReadFieldNumberOverflow : public testing::TestWithParam<OverflowRow> {};

TEST_P(ReadFieldNumberOverflow, ThrowsOverflow) {
  try {
    const double value = readFieldNumber(GetParam().text);
    // Prints the value read when no exception comes.
    FAIL() << "read " << value << " from \"" << GetParam().text << '"';
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.reason(), CalculationError::Reason::Overflow);
  }
}

// Every text, blanks and junk included, stands for a value past the largest double.
// "0.000000000000000000001e330" is 1e309. "1.7976931348623159e308" lies beyond the midpoint
// between the largest double and 2^1024, so it rounds to infinity.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheDoubleRange, ReadFieldNumberOverflow,
    testing::Values(OverflowRow{"Positive", "1e400"}, OverflowRow{"Negative", "-1e400"},
                    OverflowRow{"RoundsUpToInfinity", "1.7976931348623159e308"},
                    OverflowRow{"ManyDigits", std::string(400, '9')},
                    OverflowRow{"HugeExponent", "1e99999999999999999999999"},
                    OverflowRow{"SmallMantissaHugeExponent", "0.000001e99999"},
                    OverflowRow{"LeadingFractionZerosThenExponent", "0.000000000000000000001e330"},
                    OverflowRow{"WithBlanksAndJunk", " 1 e 4 0 0 abc"}),
    rowName<OverflowRow>);

}  // namespace velmora::test

namespace velmora::test {

// What the analysis tells of a field: the value read and whether the text was
// wholly that number, so that "2,9" read as 2 or "W" read as 0 is said.
struct WhollyRow {
  std::string name;
  std::string text;
  double value;
  // True when the text is empty or only blanks.
  bool empty;
  // True when nothing but blanks was left unread; an empty text counts as whole.
  bool whole;
};

class ReadFieldNumberWholly : public testing::TestWithParam<WhollyRow> {};

TEST_P(ReadFieldNumberWholly, TellsWhatWasLeftUnread) {
  const FieldNumber reading = readFieldNumberWholly(GetParam().text);
  EXPECT_EQ(Bits(reading.value), Bits(GetParam().value));
  // Both readers must give the same value for every text.
  EXPECT_EQ(Bits(reading.value), Bits(readFieldNumber(GetParam().text)));
  EXPECT_EQ(reading.empty, GetParam().empty);
  EXPECT_EQ(reading.whole, GetParam().whole);
}

// "1e" reads as 1 but leaves the e unread, so it is not whole; "2,9" stops at the comma and reads
// as 2.
INSTANTIATE_TEST_SUITE_P(
    FieldTexts, ReadFieldNumberWholly,
    testing::Values(WhollyRow{"Number", "2.9", 2.9, false, true},
                    WhollyRow{"BlanksAroundAndWithin", " 1 0 ", 10.0, false, true},
                    WhollyRow{"CommaReadAsItsIntegerPart", "2,9", 2.0, false, false},
                    WhollyRow{"UnitAfterTheNumber", "62 °C/W", 62.0, false, false},
                    WhollyRow{"WordReadAsZero", "W", 0.0, false, false},
                    WhollyRow{"SignAlone", "-", 0.0, false, false},
                    WhollyRow{"PeriodAlone", ".", 0.0, false, false},
                    WhollyRow{"ExponentLetterWithoutDigits", "1e", 1.0, false, false},
                    WhollyRow{"Exponent", "1.5e+2", 150.0, false, true},
                    WhollyRow{"Empty", "", 0.0, true, true},
                    WhollyRow{"BlanksOnly", " \t", 0.0, true, true}),
    rowName<WhollyRow>);

}  // namespace velmora::test
