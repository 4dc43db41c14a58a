// roundToCents gives the nearest whole number of cents, and numberToText writes
// any finite value, and any rounded one, as a number that reads back as the
// value to 15 significant digits, with the given separator and nothing else.
//
// Input: eight bytes, a double's bits (values that are not finite are skipped),
// then the decimal separator; with none, numberToText's default is used.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_failure.h"
#include "number_oracle.h"
#include "number_text.h"

namespace velmora::fuzz {
namespace {

std::string_view leadingDigits(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return text.substr(0, end);
}

// A number text cut into its parts: "-", digits, the separator and digits, then
// "E", a sign and at least two digits, each but the first digits optional.
struct Parts {
  bool negative = false;
  std::string_view integer, decimals, exponentSign, exponent;
};

// Nothing when the text holds anything else: a grouping space or comma, a
// no-break space, a lower-case exponent, a sign in the wrong place.
std::optional<Parts> partsOf(std::string_view text, std::string_view separator) {
  Parts parts;
  if (text.starts_with('-')) {
    parts.negative = true;
    text.remove_prefix(1);
  }
  parts.integer = leadingDigits(text);
  text.remove_prefix(parts.integer.size());
  if (parts.integer.empty()) return std::nullopt;
  if (text.starts_with(separator)) {
    text.remove_prefix(separator.size());
    parts.decimals = leadingDigits(text);
    text.remove_prefix(parts.decimals.size());
    if (parts.decimals.empty()) return std::nullopt;
  }
  if (text.starts_with('E')) {
    parts.exponentSign = text.substr(1, 1);
    if (parts.exponentSign != "+" && parts.exponentSign != "-") return std::nullopt;
    text.remove_prefix(2);
    parts.exponent = leadingDigits(text);
    text.remove_prefix(parts.exponent.size());
    if (parts.exponent.size() < 2) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return parts;
}

std::size_t significantDigits(const Parts& parts) {
  const std::string digits = std::string(parts.integer) + std::string(parts.decimals);
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 0 : digits.size() - first;
}

double readBack(const Parts& parts) {
  std::string number = parts.negative ? "-" : "";
  number.append(parts.integer);
  if (!parts.decimals.empty()) number.append(".").append(parts.decimals);
  if (!parts.exponent.empty()) number.append("e").append(parts.exponentSign).append(parts.exponent);
  return valueOf(number);
}

// Checks the text of a value and returns its parts.
Parts checkText(double value, const std::optional<std::string_view>& separator) {
  const std::string_view used = separator.value_or(".");
  const std::string text = separator ? numberToText(value, *separator) : numberToText(value);
  const std::string detail =
      shown(value) + " written \"" + text + "\" with \"" + std::string(used) + "\"";
  const auto parts = partsOf(text, used);
  if (!parts) {
    fail("numberToText wrote something other than digits, '-', the separator, 'E' and '+'", detail);
  }
  if (significantDigits(*parts) > 15) {
    fail("numberToText wrote more than 15 significant digits", detail);
  }
  if (readBack(*parts) != fifteenDigitsOf(value)) {
    fail("numberToText's text does not read back as the value to 15 significant digits", detail);
  }
  if (text != textOf(value, used)) {
    fail("numberToText's text is not \"" + textOf(value, used) + "\"", detail);
  }
  return *parts;
}

// The gap to the next double above; infinite past the largest one.
double spacingAt(double magnitude) { return std::nextafter(magnitude, INFINITY) - magnitude; }

void checkRounding(double value, const std::optional<std::string_view>& separator) {
  const double rounded = roundToCents(value);
  const std::string detail = shown(value) + " rounded to " + shown(rounded);
  // Half a cent, plus the rounding of the cents to a double and of the difference.
  const double slack = 2.0 * spacingAt(std::fmax(std::fabs(value), std::fabs(rounded)));
  if (!(std::fabs(rounded - value) <= 0.005 + slack)) {
    fail("roundToCents moved the value by more than half a cent", detail);
  }
  if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(centsOf(value))) {
    fail("roundToCents is not the nearest two-decimal value, halves away from zero (" +
             shown(centsOf(value)) + ")",
         detail);
  }
  const Parts parts = checkText(rounded, separator);
  if (parts.exponent.empty() && parts.decimals.size() > 2) {
    fail("a rounded value was written with more than two decimals", detail);
  }
}

// A separator that the number's own characters could be taken for would make
// the text ambiguous.
bool isUsableSeparator(std::string_view separator) {
  return !separator.empty() && separator.find_first_of("0123456789+-E") == std::string_view::npos;
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::fuzz;
  double value = 0.0;
  if (size < sizeof value) return 0;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + sizeof value,
                              size - sizeof value);
  std::optional<std::string_view> separator;
  if (!rest.empty()) {
    if (!isUsableSeparator(rest)) return 0;
    separator = rest;
  }
  checkText(value, separator);
  checkRounding(value, separator);
  return 0;
}
