#pragma once

#include <string>
#include <string_view>

namespace velmora::check {

// What a cell that must hold a number holds.
enum class CellContent { Number, Empty, NotANumber };

struct CellReading {
  CellContent content;
  // For a number: its text with a period as the decimal mark, ready for the core.
  std::string number;
};

// Reads a cell strictly: apart from blanks around it, the whole cell must be one
// number, an optional sign, digits with at most one decimal mark, and an optional
// exponent. The decimal mark is the period, and also the comma when
// `commaIsDecimalMark` (files separated by ";", the French way). "12 W", "1 000",
// "0x10" and "inf" are not numbers. A number too large for a double still reads
// as a number: the calculation reports the overflow.
CellReading readCellNumber(std::string_view cell, bool commaIsDecimalMark);

// A cell read as readCellNumber reads it, with the value the core's
// readFieldNumber gives for its text, so that the text need not be read twice.
struct CellValue {
  CellContent content;
  double value = 0.0;
  // A number beyond the range of a double: the calculation cannot be made.
  bool overflow = false;
};

CellValue readCellValue(std::string_view cell, bool commaIsDecimalMark);

}  // namespace velmora::check
