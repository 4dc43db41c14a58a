#pragma once

#include <span>
#include <string_view>

namespace velmora::parts {

// What a cell that must hold a number holds. An ambiguous cell is one such as
// "1,250": a decimal mark before three digits, or a digit group, as the file's
// own decimal mark is the comma or the period, and no other reading of it is sure.
enum class CellContent { Number, Empty, NotANumber, Ambiguous };

struct CellNumber {
  CellContent content;
  // For an ambiguous cell, its value with the mark read as the decimal mark.
  double value = 0.0;
  // A number beyond the range of a double: the calculation cannot be made.
  bool overflow = false;
  // The decimal mark the cell shows by itself: the one it writes, or the other
  // one than its digit-group mark ("1,234,567" shows the period). '\0' for a
  // whole number, and for a cell whose mark is read as the file's says.
  char decimalMark = '\0';
  // Whether the value depends on the file's decimal mark: an ambiguous cell,
  // read with it or refused for want of it.
  bool readWithFileMark = false;
  // For an ambiguous cell: its mark, and its value with the mark read as a digit group.
  char ambiguousMark = '\0';
  double groupedValue = 0.0;
};

// Reads a cell strictly. Blanks (space, tab, no-break space U+00A0, narrow
// no-break space U+202F) are ignored wherever they stand, as in the window's
// fields, so "1 234,5" is a number; the minus sign U+2212 and the en dash U+2013
// are minus signs. What is left must be one number: an optional sign, digits, a
// decimal mark (a period or a comma) and digits, and an optional exponent. The
// other mark may group the digits before the decimal mark by three ("1,234.5",
// "1.234.567"); "1,2,3" and "1.2,3,4" are not numbers. An ambiguous cell is read
// with `fileMark`, the decimal mark the file's numbers show surely, and is
// ambiguous when it is '\0'. The number may be followed by one of `units` (a
// column's own), with or without blanks between: "25 °C". Neither "0x10" nor
// "inf" is a number. The value is the one the core's readFieldNumber gives.
CellNumber readCellNumber(std::string_view utf8Cell, char fileMark = '\0',
                          std::span<const std::string_view> units = {});

// Whether a cell holds nothing but blanks.
bool isBlankCell(std::string_view utf8Cell);

// The decimal mark a cell that is a number shows by itself, as readCellNumber's
// decimalMark; '\0' for any other cell. Its value is not read.
char decimalMarkShown(std::string_view utf8Cell, std::span<const std::string_view> units = {});

}  // namespace velmora::parts
