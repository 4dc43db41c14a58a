#include <fmt/compile.h>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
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

// The digits and exponent of a decimal text that {fmt} wrote for a positive
// value: "ddd.ddd", "0.000ddd" or "d.ddde+XX".
DecimalDigits digitsOf(std::string_view text) {
  const auto mark = text.find('e');
  DecimalDigits decimal;
  if (mark != std::string_view::npos) {
    const std::string_view exponent = text.substr(mark + (text[mark + 1] == '+' ? 2 : 1));
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
  }
  const std::string_view mantissa = text.substr(0, mark);
  const auto point = mantissa.find('.');
  const std::string_view integer = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  decimal.digits.append(integer).append(fraction);
  const auto leadingZeros = decimal.digits.find_first_not_of('0');
  decimal.digits.erase(0, leadingZeros);
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  decimal.exponent += static_cast<int>(integer.size()) - 1 - static_cast<int>(leadingZeros);
  return decimal;
}

// Room for any double in {fmt}'s shortest form or with 15 digits in exponent form.
using NumberText = std::array<char, 32>;

std::string_view writtenPart(const NumberText& text, const char* end) {
  return {text.data(), static_cast<std::size_t>(end - text.data())};
}

DecimalDigits fifteenDigitsOf(double magnitude) {
  NumberText text;
  // The shortest text that reads back as a normal value is, when it has at most
  // 15 digits, the value rounded to 15 digits: with the 53 bits of a normal
  // double, 15-digit decimals lie further apart than neighbouring doubles, so
  // only one of them is within half an ulp of the value, and the shortest text
  // is one. Subnormal values have fewer bits. docs/performance.md tells why the
  // shortest text is tried first.
  if (magnitude >= std::numeric_limits<double>::min()) {
    char* const end = fmt::format_to(text.data(), FMT_COMPILE("{}"), magnitude);
    DecimalDigits shortest = digitsOf(writtenPart(text, end));
    if (shortest.digits.size() <= kSignificantDigits) return shortest;
  }
  // One digit and fourteen decimals, rounded from the exact binary value: the
  // exponent is that of the rounded value, so 999999999999999.9 gives 1e+15.
  char* const end = fmt::format_to(text.data(), FMT_COMPILE("{:.14e}"), magnitude);
  return digitsOf(writtenPart(text, end));
}

// Zeros fill the places between the digits and the units, or the separator.
void appendPlainForm(std::string& text, const DecimalDigits& decimal, std::string_view separator) {
  const std::string_view digits = decimal.digits;
  if (decimal.exponent < 0) {
    text.append("0").append(separator);
    text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0').append(digits);
    return;
  }
  const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
  if (digits.size() <= integerDigits) {
    text.append(digits).append(integerDigits - digits.size(), '0');
    return;
  }
  text.append(digits.substr(0, integerDigits)).append(separator);
  text.append(digits.substr(integerDigits));
}

void appendExponentForm(std::string& text, const DecimalDigits& decimal,
                        std::string_view separator) {
  const std::string_view digits = decimal.digits;
  text.append(digits.substr(0, 1));
  if (digits.size() > 1) text.append(separator).append(digits.substr(1));
  fmt::format_to(std::back_inserter(text), FMT_COMPILE("E{}{:02}"),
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
  std::string text(value < 0 ? "-" : "");
  if (plain) {
    appendPlainForm(text, decimal, decimalSeparator);
  } else {
    appendExponentForm(text, decimal, decimalSeparator);
  }
  return text;
}

}  // namespace velmora
