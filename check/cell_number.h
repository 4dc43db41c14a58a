#pragma once

#include <string_view>

namespace velmora::check {

// What a cell that must hold a number holds.
enum class CellContent { Number, Empty, NotANumber };

struct CellNumber {
  CellContent content;
  double value = 0.0;
  // A number beyond the range of a double: the calculation cannot be made.
  bool overflow = false;
  // The decimal mark the number is written with, '\0' for a whole number.
  char decimalMark = '\0';
};

// Reads a cell strictly. Blanks (space, tab, no-break space U+00A0, narrow
// no-break space U+202F) are ignored wherever they stand, as in the window's
// fields, so "1 234,5" is a number. What is left must be one number: an optional
// sign, digits with at most one decimal mark, a period or a comma, and an
// optional exponent. "1,234.5", "1.234,5" and "1,2,3" are not numbers: which
// mark is the decimal one cannot be told. Nor are "12 W", "0x10" or "inf".
// The value is the one the core's readFieldNumber gives for the number.
CellNumber readCellNumber(std::string_view utf8Cell);

}  // namespace velmora::check
