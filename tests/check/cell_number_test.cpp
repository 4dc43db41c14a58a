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

constexpr auto kNumber = CellContent::Number;
constexpr auto kEmpty = CellContent::Empty;
constexpr auto kNotANumber = CellContent::NotANumber;

const CellCase kCellCases[] = {
    {"25", kNumber, 25, '\0'},
    {" 62.5\t", kNumber, 62.5, '.'},
    {"-0.5", kNumber, -0.5, '.'},
    {"+3", kNumber, 3, '\0'},
    {".5", kNumber, 0.5, '.'},
    {"5.", kNumber, 5, '.'},
    {"1.5e-3", kNumber, 1.5e-3, '.'},
    {"2E+05", kNumber, 2e5, '\0'},
    {"1,5", kNumber, 1.5, ','},
    {"-0,25", kNumber, -0.25, ','},
    {"2,5e-3", kNumber, 2.5e-3, ','},
    {"0.1", kNumber, 0.1, '.'},
    {"1234567890123456789", kNumber, 1234567890123456789.0, '\0'},
    {"0,0000000000000000000001", kNumber, 1e-22, ','},
    // Digit groups and blanks as French software writes them: space, no-break
    // space, narrow no-break space, between the digits or around the number.
    {"1 000", kNumber, 1000, '\0'},
    {"1 234,5", kNumber, 1234.5, ','},
    {"1\xC2\xA0"
     "234,5",
     kNumber, 1234.5, ','},
    {"1\xE2\x80\xAF"
     "234\xE2\x80\xAF"
     "567,25",
     kNumber, 1234567.25, ','},
    {"\xC2\xA0"
     "40\xC2\xA0",
     kNumber, 40, '\0'},
    {"", kEmpty, 0, '\0'},
    {"  \t ", kEmpty, 0, '\0'},
    {"\xC2\xA0\xE2\x80\xAF", kEmpty, 0, '\0'},
    // Which mark is the decimal one cannot be told.
    {"1,234.5", kNotANumber, 0, '\0'},
    {"1.234,5", kNotANumber, 0, '\0'},
    {"1,5,2", kNotANumber, 0, '\0'},
    {"1.2.3", kNotANumber, 0, '\0'},
    {"12 W", kNotANumber, 0, '\0'},
    {"1e", kNotANumber, 0, '\0'},
    {"e5", kNotANumber, 0, '\0'},
    {"-", kNotANumber, 0, '\0'},
    {"+-1", kNotANumber, 0, '\0'},
    {"--1", kNotANumber, 0, '\0'},
    {"inf", kNotANumber, 0, '\0'},
    {"-nan", kNotANumber, 0, '\0'},
    {"0x10", kNotANumber, 0, '\0'},
    {"12abc", kNotANumber, 0, '\0'},
    {".", kNotANumber, 0, '\0'},
    {",", kNotANumber, 0, '\0'},
    {"1\xC2\xB0", kNotANumber, 0, '\0'},  // a degree sign is not a blank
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

INSTANTIATE_TEST_SUITE_P(Cases, CellNumberTable, testing::ValuesIn(kCellCases));

// A number too large for a double still reads as a number: the calculation
// reports the overflow. One too small reads as the nearest double.
TEST(CellNumber, ReportsAnOverflowAndKeepsTheSignOfATinyValue) {
  for (const char* cell : {"1e400", "-1e400", "1,8e308"}) {
    const CellNumber reading = readCellNumber(cell);
    EXPECT_EQ(reading.content, kNumber) << cell;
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
