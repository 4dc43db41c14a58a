/*
 * Reads a field's leading number, rounds to cents and writes numbers with 15 significant digits,
 * all through std::from_chars and std::to_chars, so no locale takes part. Reading strips blanks,
 * finds the sign and the span of digits, fraction and exponent that from_chars can take, and
 * estimates the number's decimal size so that an out-of-range result can be told as overflow or
 * underflow. Rounding nudges an exact half-cent tie outwards before to_chars writes two decimals.
 * Writing splits to_chars' scientific text into digits and exponent, then lays them out in plain
 * or exponent form.
 */
#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace velmora {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withoutBlanks(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (const char c : text) {
    if (!isBlank(c)) compact.push_back(c);
  }
  return compact;
}

// The leading number of a text without blanks, split so that std::from_chars
// (which takes no plus sign) can read its unsigned part.
struct LeadingNumber {
  bool negative = false;
  std::string_view unsignedPart;  // empty when the text does not begin with a number
  // Decimal exponent of the first significant digit, saturated; used only to tell
  // an overflow from an underflow.
  std::int64_t magnitude = 0;
};

// Caps a parsed exponent so that a text like 1e99999999999999999999 cannot overflow the int64;
// only the sign of the magnitude is used, and a billion keeps it.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

std::int64_t saturatedExponent(std::string_view digits, bool negative) {
  std::int64_t value = 0;
  for (const char c : digits) {
    value = std::min(value * 10 + (c - '0'), kExponentLimit);
  }
  return negative ? -value : value;
}

LeadingNumber findLeadingNumber(std::string_view text) {
  LeadingNumber number;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    number.negative = text[at] == '-';
    ++at;
  }
  const std::size_t start = at;
  const std::size_t integerEnd = skipDigits(text, at);
  at = integerEnd;
  std::size_t fractionEnd = at;
  if (at < text.size() && text[at] == '.') fractionEnd = skipDigits(text, at + 1);
  // Integer digits plus those after the period: 12.5 gives 2 + 1 = 3. A lone period, with or
  // without a sign, gives 0 and the text reads as 0.
  const std::size_t digitCount = (integerEnd - start) + (fractionEnd > at ? fractionEnd - at - 1 : 0);
  if (digitCount == 0) return {};
  at = fractionEnd;

  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponentDigits = at + 1;
    bool exponentNegative = false;
    if (exponentDigits < text.size() && (text[exponentDigits] == '+' || text[exponentDigits] == '-')) {
      exponentNegative = text[exponentDigits] == '-';
      ++exponentDigits;
    }
    const std::size_t exponentEnd = skipDigits(text, exponentDigits);
    // An exponent letter or sign with no digits after it is left out, so 1e and 1e+ keep only 1.
    if (exponentEnd > exponentDigits) {
      exponent = saturatedExponent(text.substr(exponentDigits, exponentEnd - exponentDigits),
                                   exponentNegative);
      at = exponentEnd;
    }
  }
  number.unsignedPart = text.substr(start, at - start);

  const std::string_view integerDigits = text.substr(start, integerEnd - start);
  const auto firstSignificant = integerDigits.find_first_not_of('0');
  if (firstSignificant != std::string_view::npos) {
    // 123e5 gives 5 + 3 = 8 and 1e-400 gives -399; only the sign is read.
    number.magnitude = exponent + static_cast<std::int64_t>(integerDigits.size() - firstSignificant);
  } else {
    // With no significant integer digit, the zeros after the period lower it: 0.001 has the
    // fraction .001, whose first non-zero sits at 3, giving -2; searching from 1 skips the period.
    const std::string_view fraction = text.substr(integerEnd, fractionEnd - integerEnd);
    const auto leadingZeros = fraction.find_first_not_of('0', 1);
    number.magnitude = exponent - static_cast<std::int64_t>(
                                      leadingZeros == std::string_view::npos ? 0 : leadingZeros - 1);
  }
  return number;
}

}  // namespace

double readFieldNumber(std::string_view text) {
  const std::string compact = withoutBlanks(text);
  const LeadingNumber number = findLeadingNumber(compact);
  // A text with no number at its start, such as W or an empty one, reads as 0.
  if (number.unsignedPart.empty()) return 0.0;

  double magnitude = 0.0;
  const char* first = number.unsignedPart.data();
  const auto [end, error] = std::from_chars(first, first + number.unsignedPart.size(), magnitude,
                                            std::chars_format::general);
  // 1e400 has magnitude 401 and throws; 1e-400 has -399 and reads as 0.
  if (error == std::errc::result_out_of_range) {
    // Either beyond the largest double or below half the smallest one.
    if (number.magnitude > 0) throw CalculationError(CalculationError::Reason::Overflow);
    magnitude = 0.0;
  }
  // The sign comes back only here, so -0 reads as negative zero.
  return number.negative ? -magnitude : magnitude;
}

namespace {

// A two-decimal tie is (2k + 1) / 200; as a binary fraction that is an odd
// number of eighths, which a double holds exactly.
bool isHalfCent(double value) {
  // 0.125 gives 1 and 0.375 gives 3, both odd, so they are ties; 0.25 gives 2, even, already a
  // cent value. The bound keeps the test to integers a double holds exactly.
  const double eighths = value * 8.0;
  return std::abs(eighths) < 0x1p53 && std::trunc(eighths) == eighths &&
         std::fmod(eighths, 2.0) != 0.0;
}

}  // namespace

double roundToCents(double value) {
  if (!std::isfinite(value)) return value;
  // std::to_chars rounds an exact tie to even; moving one ulp outwards makes it
  // round away from zero without touching any value that is not a tie.
  const double toRound =
      isHalfCent(value) ? std::nextafter(value, std::copysign(INFINITY, value)) : value;
  // Room for the 309 integer digits of the largest double, a sign and the cents.
  std::array<char, 320> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), toRound,
                                     std::chars_format::fixed, 2);
  double rounded = 0.0;
  // Reads the two-decimal text back as its nearest double: 0.125, nudged up, is written 0.13.
  std::from_chars(text.data(), written.ptr, rounded);
  return rounded;
}

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kSmallestPlainExponent = -5;
constexpr int kLargestPlainExponent = kSignificantDigits - 1;

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits without trailing zeros
  int exponent = 0;    // decimal exponent of the first digit
};

DecimalDigits toSignificantDigits(double value) {
  // "d.dddddddddddddde+XXX": one digit, the separator, fourteen digits, the exponent.
  std::array<char, 32> text{};
  // Fourteen decimals after one digit make the fifteen significant digits, rounded from the exact
  // binary value.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                     std::chars_format::scientific, kSignificantDigits - 1);
  std::string_view scientific(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
  DecimalDigits decimal;
  if (scientific.front() == '-') {
    decimal.negative = true;
    scientific.remove_prefix(1);
  }
  const auto exponentMark = scientific.find('e');
  decimal.digits.push_back(scientific.front());
  // Skips the period at index 1: 2.50000000000000e+00 gives 250000000000000, trimmed below to 25.
  // The value is never zero here, so a non-zero digit stays.
  decimal.digits.append(scientific.substr(2, exponentMark - 2));
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  std::string_view exponent = scientific.substr(exponentMark + 1);
  // from_chars takes no plus sign, so +05 is cut to 05; -05 reads as -5 as it stands.
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
  return decimal;
}

std::string plainForm(const DecimalDigits& decimal, std::string_view separator) {
  const auto digitCount = static_cast<int>(decimal.digits.size());
  // 0.00125 has digits 125 and exponent -3: 0, the separator, two zeros, then 125.
  if (decimal.exponent < 0) {
    std::string text = "0";
    text.append(separator);
    text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
    return text + decimal.digits;
  }
  const int integerDigits = decimal.exponent + 1;
  // 1500 has digits 15 and exponent 3: four integer places, so two zeros are added and no
  // separator.
  if (digitCount <= integerDigits) {
    return decimal.digits + std::string(static_cast<std::size_t>(integerDigits - digitCount), '0');
  }
  // 12.5 has digits 125 and exponent 1: two digits before the separator, the rest after it.
  std::string text = decimal.digits.substr(0, static_cast<std::size_t>(integerDigits));
  text.append(separator);
  return text + decimal.digits.substr(static_cast<std::size_t>(integerDigits));
}

std::string exponentForm(const DecimalDigits& decimal, std::string_view separator) {
  std::string text = decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) {
    text.append(separator);
    text.append(decimal.digits.substr(1));
  }
  text.append(decimal.exponent < 0 ? "E-" : "E+");
  const int exponent = std::abs(decimal.exponent);
  // At least two exponent digits: 2.5e-6 gives 2.5E-06, while 308 keeps all three.
  if (exponent < 10) text.push_back('0');
  std::array<char, 8> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), exponent);
  return text.append(digits.data(), written.ptr);
}

}  // namespace

std::string numberToText(double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Negative zero compares equal, so it is written 0 without a sign.
  if (value == 0.0) return "0";

  const DecimalDigits decimal = toSignificantDigits(value);
  // The exponent is that of the rounded digits: 999999999999999.9 rounds to 1.00000000000000e+15
  // and is written 1E+15.
  const bool plain =
      decimal.exponent >= kSmallestPlainExponent && decimal.exponent <= kLargestPlainExponent;
  const std::string body =
      plain ? plainForm(decimal, decimalSeparator) : exponentForm(decimal, decimalSeparator);
  return decimal.negative ? "-" + body : body;
}

}  // namespace velmora
