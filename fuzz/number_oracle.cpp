#include "number_oracle.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "fuzz_failure.h"

namespace velmora::fuzz {
namespace {

// A double is a whole number of 2^-1074, so 1074 decimals write it exactly.
constexpr int kAllDecimals = 1074;

std::string formatted(double value, std::chars_format format, int precision) {
  // A sign, the 309 integer digits of the largest double, the point and the decimals.
  std::array<char, 1 + 309 + 1 + kAllDecimals> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
  if (written.ec != std::errc()) fail("oracle: std::to_chars ran out of room", shown(value));
  return {text.data(), written.ptr};
}

// Adds one to the last digit, carrying leftwards; the sign stays where it is.
void addOneCent(std::string& cents) {
  std::size_t at = cents.size();
  while (at > 0) {
    char& digit = cents[--at];
    if (digit == '.') continue;
    if (digit == '-') break;
    if (digit != '9') {
      ++digit;
      return;
    }
    digit = '0';
  }
  cents.insert(cents.front() == '-' ? 1 : 0, 1, '1');
}

// Drops the zeros that end the decimals, then the point when no decimal is left.
std::string withoutTrailingZeros(std::string number) {
  if (number.find('.') == std::string::npos) return number;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number;
}

}  // namespace

double valueOf(std::string_view decimal) {
  double value = 0.0;
  const auto read = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (read.ptr != decimal.data() + decimal.size()) fail("oracle: not a decimal number", decimal);
  if (read.ec == std::errc::result_out_of_range) {
    const double magnitude = decimal.find("e-") == std::string_view::npos ? INFINITY : 0.0;
    return decimal.starts_with('-') ? -magnitude : magnitude;
  }
  return value;
}

double centsOf(double value) {
  const std::string exact = formatted(value, std::chars_format::fixed, kAllDecimals);
  const std::size_t point = exact.find('.');
  std::string cents = exact.substr(0, point + 3);
  // The digits being exact, half a cent or more is a third decimal of 5 or more,
  // whatever follows it: rounding the magnitude up is rounding away from zero.
  if (exact[point + 3] >= '5') addOneCent(cents);
  return valueOf(cents);
}

double fifteenDigitsOf(double value) {
  return valueOf(formatted(value, std::chars_format::scientific, 14));
}

std::string textOf(double value, std::string_view separator) {
  if (value == 0.0) return "0";
  // "d.dddddddddddddde+XX": the exponent is that of the 15-digit value, so a
  // value that rounds up to the next power of ten already has the new exponent.
  const std::string scientific = formatted(value, std::chars_format::scientific, 14);
  const std::size_t mark = scientific.find('e');
  const std::size_t exponentDigits = scientific[mark + 1] == '+' ? mark + 2 : mark + 1;
  int exponent = 0;
  std::from_chars(scientific.data() + exponentDigits, scientific.data() + scientific.size(),
                  exponent);

  // Plain texts come from the fixed form rounded at the same digit, not from
  // moving the scientific form's point.
  std::string text =
      exponent >= -5 && exponent <= 14
          ? withoutTrailingZeros(formatted(value, std::chars_format::fixed, 14 - exponent))
          : withoutTrailingZeros(scientific.substr(0, mark)) + "E" + scientific.substr(mark + 1);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

}  // namespace velmora::fuzz
