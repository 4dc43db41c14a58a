#include "cell_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace velmora::check {
namespace {

struct CellCase {
  const char* cell;
  CellContent content;
  double value;
  char decimalMark;
};

constexpr auto Number = CellContent::Number;
constexpr auto Empty = CellContent::Empty;
constexpr auto NotANumber = CellContent::NotANumber;

const CellCase cellCases[] = {
    {"25", Number, 25, '\0'},
    {" 62.5\t", Number, 62.5, '.'},
    {"-0.5", Number, -0.5, '.'},
    {"+3", Number, 3, '\0'},
    {".5", Number, 0.5, '.'},
    {"5.", Number, 5, '.'},
    {"1.5e-3", Number, 1.5e-3, '.'},
    {"2E+05", Number, 2e5, '\0'},
    {"1,5", Number, 1.5, ','},
    {"-0,25", Number, -0.25, ','},
    {"2,5e-3", Number, 2.5e-3, ','},
    {"0.1", Number, 0.1, '.'},
    {"1234567890123456789", Number, 1234567890123456789.0, '\0'},
    {"0,0000000000000000000001", Number, 1e-22, ','},
    // Digit groups and blanks as French software writes them: space, no-break
    // space, narrow no-break space, between the digits or around the number.
    {"1 000", Number, 1000, '\0'},
    {"1 234,5", Number, 1234.5, ','},
    {"1\xC2\xA0"
     "234,5",
     Number, 1234.5, ','},
    {"1\xE2\x80\xAF"
     "234\xE2\x80\xAF"
     "567,25",
     Number, 1234567.25, ','},
    {"\xC2\xA0"
     "40\xC2\xA0",
     Number, 40, '\0'},
    {"", Empty, 0, '\0'},
    {"  \t ", Empty, 0, '\0'},
    {"\xC2\xA0\xE2\x80\xAF", Empty, 0, '\0'},
    // Which mark is the decimal one cannot be told.
    {"1,234.5", NotANumber, 0, '\0'},
    {"1.234,5", NotANumber, 0, '\0'},
    {"1,5,2", NotANumber, 0, '\0'},
    {"1.2.3", NotANumber, 0, '\0'},
    {"12 W", NotANumber, 0, '\0'},
    {"1e", NotANumber, 0, '\0'},
    {"e5", NotANumber, 0, '\0'},
    {"-", NotANumber, 0, '\0'},
    {"+-1", NotANumber, 0, '\0'},
    {"--1", NotANumber, 0, '\0'},
    {"inf", NotANumber, 0, '\0'},
    {"-nan", NotANumber, 0, '\0'},
    {"0x10", NotANumber, 0, '\0'},
    {"12abc", NotANumber, 0, '\0'},
    {".", NotANumber, 0, '\0'},
    {",", NotANumber, 0, '\0'},
    {"1\xC2\xB0", NotANumber, 0, '\0'},  // a degree sign is not a blank
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << '"' << c.cell << '"'; }

class CellNumberTable : public testing::TestWithParam<CellCase> {};

TEST_P(CellNumberTable, ReadsTheWholeCellOrNothing) {
  const CellCase& c = GetParam();
  const CellNumber reading = readCellNumber(c.cell);
  EXPECT_EQ(reading.content, c.content);
  EXPECT_EQ(reading.value, c.value);
  EXPECT_EQ(reading.decimalMark, c.decimalMark);
  EXPECT_FALSE(reading.overflow);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellNumberTable, testing::ValuesIn(cellCases));

// A number too large for a double still reads as a number: the calculation
// reports the overflow. One too small reads as the nearest double.
TEST(CellNumber, ReportsAnOverflowAndKeepsTheSignOfATinyValue) {
  for (const char* cell : {"1e400", "-1e400", "1,8e308"}) {
    const CellNumber reading = readCellNumber(cell);
    EXPECT_EQ(reading.content, Number) << cell;
    EXPECT_TRUE(reading.overflow) << cell;
  }
  const CellNumber tiny = readCellNumber("-1e-400");
  EXPECT_FALSE(tiny.overflow);
  EXPECT_EQ(tiny.value, 0.0);
  EXPECT_TRUE(std::signbit(tiny.value));
  EXPECT_EQ(readCellNumber("1.7976931348623157e308").value, std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace velmora::check
