#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "number_text.h"

namespace velmora {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kSmallestPlainExponent = -5;
constexpr int kLargestPlainExponent = kSignificantDigits - 1;

// A positive value rounded to 15 significant digits: the digits without trailing
// zeros, and the decimal exponent of the first one.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

DecimalDigits fifteenDigitsOf(double magnitude) {
  // "d.dddddddddddddde+XX", rounded from the exact binary value: the exponent is
  // that of the rounded value, so 999999999999999.9 already has the exponent 15.
  const std::string scientific = fmt::format("{:.{}e}", magnitude, kSignificantDigits - 1);
  const std::string_view text = scientific;
  const auto mark = text.find('e');
  DecimalDigits decimal;
  decimal.digits = fmt::format("{}{}", text.front(), text.substr(2, mark - 2));
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  const auto exponentDigits = text.find_first_not_of('+', mark + 1);
  std::from_chars(text.data() + exponentDigits, text.data() + text.size(), decimal.exponent);
  return decimal;
}

// Zeros fill the places between the digits and the units, or the separator.
std::string plainForm(const DecimalDigits& decimal, std::string_view separator) {
  const std::string_view digits = decimal.digits;
  if (decimal.exponent < 0) {
    const auto width = digits.size() + static_cast<std::size_t>(-decimal.exponent - 1);
    return fmt::format("0{}{:0>{}}", separator, digits, width);
  }
  const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
  if (digits.size() <= integerDigits) return fmt::format("{:0<{}}", digits, integerDigits);
  return fmt::format("{}{}{}", digits.substr(0, integerDigits), separator,
                     digits.substr(integerDigits));
}

std::string exponentForm(const DecimalDigits& decimal, std::string_view separator) {
  const std::string_view digits = decimal.digits;
  const std::string_view decimals = digits.substr(1);
  return fmt::format("{}{}{}E{}{:02}", digits.front(), decimals.empty() ? "" : separator, decimals,
                     decimal.exponent < 0 ? '-' : '+', std::abs(decimal.exponent));
}

}  // namespace

std::string numberToText(double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0) return "0";

  const DecimalDigits decimal = fifteenDigitsOf(std::abs(value));
  const bool plain =
      decimal.exponent >= kSmallestPlainExponent && decimal.exponent <= kLargestPlainExponent;
  return fmt::format(
      "{}{}", value < 0 ? "-" : "",
      plain ? plainForm(decimal, decimalSeparator) : exponentForm(decimal, decimalSeparator));
}

}  // namespace velmora
