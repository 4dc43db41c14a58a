#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "calculation_error.h"
#include "cell_number.h"
#include "number_text.h"

namespace velmora::check {
namespace {

struct CellCase {
  const char* cell;
  bool commaIsDecimalMark;
  CellContent content;
  const char* number;  // the text handed to the calculation
};

constexpr auto Number = CellContent::Number;
constexpr auto Empty = CellContent::Empty;
constexpr auto NotANumber = CellContent::NotANumber;

const CellCase cellCases[] = {
    {"25", false, Number, "25"},
    {" 62.5\t", false, Number, "62.5"},
    {"-0.5", false, Number, "-0.5"},
    {"+3", false, Number, "3"},
    {".5", false, Number, ".5"},
    {"5.", false, Number, "5."},
    {"1.5e-3", false, Number, "1.5e-3"},
    {"2E+05", false, Number, "2E+05"},
    {"1e400", false, Number, "1e400"},  // the calculation reports the overflow
    {"1,5", true, Number, "1.5"},
    {"-0,25", true, Number, "-0.25"},
    {"1.5", true, Number, "1.5"},
    {"", false, Empty, ""},
    {"  \t ", true, Empty, ""},
    {"1,5", false, NotANumber, ""},
    {"12 W", false, NotANumber, ""},
    {"1 000", true, NotANumber, ""},
    {"1.000,5", true, NotANumber, ""},
    {"1,5,2", true, NotANumber, ""},
    {"1.2.3", false, NotANumber, ""},
    {"1e", false, NotANumber, ""},
    {"e5", false, NotANumber, ""},
    {"-", false, NotANumber, ""},
    {"+-1", false, NotANumber, ""},
    {"--1", false, NotANumber, ""},
    {"inf", false, NotANumber, ""},
    {"-nan", false, NotANumber, ""},
    {"0x10", false, NotANumber, ""},
    {"12abc", false, NotANumber, ""},
    {".", false, NotANumber, ""},
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << '"' << c.cell << '"'; }

class CellNumberTable : public testing::TestWithParam<CellCase> {};

TEST_P(CellNumberTable, ReadsTheWholeCellOrNothing) {
  const CellCase& c = GetParam();
  const CellReading reading = readCellNumber(c.cell, c.commaIsDecimalMark);
  EXPECT_EQ(reading.content, c.content) << '"' << c.cell << '"';
  EXPECT_EQ(reading.number, c.number) << '"' << c.cell << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, CellNumberTable, testing::ValuesIn(cellCases));

// The value read with the cell is the very double the core reads from its text:
// the same bits, the sign of a zero and of a value too small for a double
// included, and an overflow where the core reports one.
TEST_P(CellNumberTable, GivesTheCoresValueForTheSameText) {
  const CellCase& c = GetParam();
  const CellValue reading = readCellValue(c.cell, c.commaIsDecimalMark);
  ASSERT_EQ(reading.content, c.content) << '"' << c.cell << '"';
  if (c.content != Number) return;
  try {
    const double expected = readFieldNumber(c.number);
    EXPECT_FALSE(reading.overflow) << '"' << c.cell << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reading.value), std::bit_cast<std::uint64_t>(expected))
        << '"' << c.cell << '"';
  } catch (const CalculationError&) {
    EXPECT_TRUE(reading.overflow) << '"' << c.cell << '"';
  }
}

const CellCase valueCases[] = {
    {"0.1", false, Number, "0.1"},
    {"-0", false, Number, "-0"},
    {"-0,0", true, Number, "-0.0"},
    {"123456789012345678901234567890", false, Number, "123456789012345678901234567890"},
    {"0.30000000000000004441", false, Number, "0.30000000000000004441"},
    {"1.7976931348623157e308", false, Number, "1.7976931348623157e308"},
    {"1.8e308", false, Number, "1.8e308"},
    {"-1e400", false, Number, "-1e400"},
    {"4.9e-324", false, Number, "4.9e-324"},
    {"2e-324", false, Number, "2e-324"},
    {"-1e-400", false, Number, "-1e-400"},
    {"1e-99999999999", false, Number, "1e-99999999999"},
    {"0e99999999999", false, Number, "0e99999999999"},
    {"2,5e-3", true, Number, "2.5e-3"},
    {"999999999999999", false, Number, "999999999999999"},
    {"-1234567890,12345", true, Number, "-1234567890.12345"},
    {"1234567890123456789", false, Number, "1234567890123456789"},
    {"0,0000000000000000000001", true, Number, "0.0000000000000000000001"},
    {"0.00000000000000000000001", false, Number, "0.00000000000000000000001"},
    {"000123.4500", false, Number, "000123.4500"},
};

INSTANTIATE_TEST_SUITE_P(Values, CellNumberTable, testing::ValuesIn(valueCases));

}  // namespace
}  // namespace velmora::check
