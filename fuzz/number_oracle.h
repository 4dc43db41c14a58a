#pragma once

#include <string>
#include <string_view>

// What the core's number functions must give, worked out another way than the
// core does, so that a mistake shared by both is unlikely.
namespace velmora::fuzz {

// The nearest two-decimal value of the exact binary value, an exact half away
// from zero, found on the value's complete decimal expansion.
double centsOf(double value);

// The correctly rounded double of a decimal text as std::from_chars reads it
// (e for the exponent): infinite beyond the largest double, zero below the
// smallest.
double valueOf(std::string_view decimal);

// The value rounded to 15 significant digits, as a double: infinite for the
// largest doubles, whose 15-digit rounding is beyond the range.
double fifteenDigitsOf(double value);

// The text the core must write for a finite value: 15 significant digits without
// trailing zeros, plain while the exponent is between -5 and 14, else mantissa,
// "E", sign and at least two exponent digits.
std::string textOf(double value, std::string_view separator);

}  // namespace velmora::fuzz
