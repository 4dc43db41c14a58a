#include <gtest/gtest.h>

#include <string>

#include "cell_number.h"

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

}  // namespace
}  // namespace velmora::check
