#pragma once

#include <string>
#include <string_view>

#include "calculation_error.h"

namespace velmora {

// Reads the number at the start of a field's text, never by the locale.
// Spaces, tabs and line feeds are removed wherever they stand. Then: an optional
// sign, digits with at most one period, and an optional exponent (E or e, an
// optional sign, digits). Reading stops at the first character that cannot
// continue the number; an exponent letter without digits ends the number before
// it ("1e" reads 1). A text that does not begin with a number reads as 0. The
// comma, the letter D and the prefixes &H and &O are not part of a number.
// The value is the correctly rounded double of the decimal text, whatever its
// length; a magnitude too small for a double reads as the nearest double.
// Throws CalculationError(Overflow) when the magnitude is beyond the double range.
double readFieldNumber(std::string_view text);

// A field's text as readFieldNumber reads it, and how much of it was a number.
struct FieldNumber {
  double value = 0.0;
  // The text held nothing but blanks.
  bool empty = true;
  // The number took the whole text, blanks aside: nothing was left unread.
  bool whole = false;
};

// Reads as readFieldNumber, and tells whether the text was wholly the number
// read, so that "2,9" read as 2 or "W" read as 0 can be told. Throws as
// readFieldNumber.
FieldNumber readFieldNumberWholly(std::string_view text);

// The nearest two-decimal value of the exact binary value; an exact half rounds
// away from zero (0.125 gives 0.13, while 2.675, which is 2.67499... in binary,
// gives 2.67). Values that are not finite are returned as they are.
double roundToCents(double value);

// The value as its 15 significant digits say it (the digits numberToText
// writes), rounded down to the cent: the largest two-decimal value not above it,
// so that a limit shown is never beyond the one computed, and 2.5 computed as
// 2.4999999999999996 is still 2.5. Values that are not finite are returned as
// they are.
double roundDownToCents(double value);

// The default text of a number, with the given decimal separator (any UTF-8 text):
// at most 15 significant digits, as few as the value needs, no grouping, no
// trailing zeros, no separator for a whole number, "-" for a negative value and
// "0" for either zero.
// Plain form while the decimal exponent of the 15-digit value is between -5 and
// 14 (0.00001 and 123456789012345 are written out). Outside that range the form
// is a mantissa with one digit before the separator, "E", the exponent's sign
// and at least two digits: 1E+15, -2.5E-06, 1.7976931348623E+308.
// Infinities and NaN are written "inf", "-inf" and "nan".
std::string numberToText(double value, std::string_view decimalSeparator = ".");

}  // namespace velmora
