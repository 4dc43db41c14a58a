#include "cell_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string_view>

namespace velmora::parts {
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
constexpr auto kAmbiguous = CellContent::Ambiguous;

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
    // The other mark groups digits by three: the cell shows its decimal mark.
    {"1,234.5", kNumber, 1234.5, '.'},
    {"1.234,5", kNumber, 1234.5, ','},
    {"-12,345,678.25", kNumber, -12345678.25, '.'},
    {"1,234,567", kNumber, 1234567, '.'},
    {"1.234.567", kNumber, 1234567, ','},
    // A mark before other than three digits, or after a leading 0 or more than
    // three digits, or before an exponent, is a decimal mark.
    {"1,25", kNumber, 1.25, ','},
    {"1.2500", kNumber, 1.25, '.'},
    {"0,250", kNumber, 0.25, ','},
    {"1250,125", kNumber, 1250.125, ','},
    {"1,250e3", kNumber, 1250, ','},
    // Minus signs as Gnumeric writes them: U+2212, and the en dash of Windows-1252.
    {"\xE2\x88\x92"
     "5",
     kNumber, -5, '\0'},
    {"\xE2\x80\x93"
     "2,5",
     kNumber, -2.5, ','},
    {"1e\xE2\x88\x92"
     "3",
     kNumber, 1e-3, '\0'},
    // Either a decimal mark or a digit group: the file's numbers tell which.
    {"1,250", kAmbiguous, 1.25, '\0'},
    {"-999.999", kAmbiguous, -999.999, '\0'},
    // Groups that are not of three digits, or marks in no order.
    {"1,5,2", kNotANumber, 0, '\0'},
    {"1.2.3", kNotANumber, 0, '\0'},
    {"12,34,567", kNotANumber, 0, '\0'},
    {"0,123,456", kNotANumber, 0, '\0'},
    {"1,234.567,8", kNotANumber, 0, '\0'},
    {"1.2,3,4", kNotANumber, 0, '\0'},
    {"2\xE2\x88\x92"
     "1",
     kNotANumber, 0, '\0'},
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

// A cell such as "1,250" is read as the file's decimal mark says, and is ambiguous
// without it; its two readings are given.
TEST(CellNumber, ReadsAnAmbiguousCellWithTheFilesDecimalMark) {
  const struct {
    const char* cell;
    char fileMark;
    double value;
  } cases[] = {
      {"1,250", ',', 1.25}, {"1,250", '.', 1250},   {"1.250", ',', 1250},
      {"1.250", '.', 1.25}, {"-1.250", ',', -1250}, {"999,999", '.', 999999},
  };
  for (const auto& c : cases) {
    const CellNumber reading = readCellNumber(c.cell, c.fileMark);
    EXPECT_EQ(reading.content, kNumber) << c.cell << " " << c.fileMark;
    EXPECT_EQ(reading.value, c.value) << c.cell << " " << c.fileMark;
    EXPECT_TRUE(reading.readWithFileMark) << c.cell;
    EXPECT_EQ(reading.decimalMark, '\0') << c.cell;
  }
  const CellNumber ambiguous = readCellNumber("1.250");
  EXPECT_EQ(ambiguous.ambiguousMark, '.');
  EXPECT_EQ(ambiguous.value, 1.25);
  EXPECT_EQ(ambiguous.groupedValue, 1250);
  // A cell the mark does not decide is read the same with any.
  EXPECT_EQ(readCellNumber("1,25", '.').value, 1.25);
  EXPECT_FALSE(readCellNumber("1,25", '.').readWithFileMark);
}

// A number followed by one of its column's units, as a cell formatted with its
// unit is saved "as shown"; any other text after it is no number.
TEST(CellNumber, ReadsANumberFollowedByItsColumnsUnit) {
  constexpr std::string_view kResistance[] = {
      "\xC2\xB0"
      "C/W",
      "K/W"};
  constexpr std::string_view kPower[] = {"W"};
  const struct {
    const char* cell;
    std::span<const std::string_view> units;
    CellContent content;
    double value;
  } cases[] = {
      {"2,0 W", kPower, kNumber, 2},
      {"12W", kPower, kNumber, 12},
      {"62,5\xC2\xA0\xC2\xB0"
       "C/W",
       kResistance, kNumber, 62.5},
      {"1,5 K/W", kResistance, kNumber, 1.5},
      {"12 W", {}, kNotANumber, 0},
      {"12 mW", kPower, kNotANumber, 0},
      {"12 W W", kPower, kNotANumber, 0},
      {"62 W", kResistance, kNotANumber, 0},
      {"62 \xC2\xB0"
       "C",
       kResistance, kNotANumber, 0},
      {"W", kPower, kNotANumber, 0},
      {" W ", kPower, kNotANumber, 0},
  };
  for (const auto& c : cases) {
    const CellNumber reading = readCellNumber(c.cell, '\0', c.units);
    EXPECT_EQ(reading.content, c.content) << c.cell;
    EXPECT_EQ(reading.value, c.value) << c.cell;
  }
}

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
}  // namespace velmora::parts
