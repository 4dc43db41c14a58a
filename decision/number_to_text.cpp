#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "number_text.h"
#include "powers_of_ten.h"

namespace velmora {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kSmallestPlainExponent = -5;
constexpr int kLargestPlainExponent = kSignificantDigits - 1;

struct DecimalDigits {
  std::array<char, 17> digits{};  // significant digits without trailing zeros
  std::size_t count = 0;
  int exponent = 0;  // decimal exponent of the first digit

  std::string_view view() const { return {digits.data(), count}; }
};

// Takes the digits and exponent of std::to_chars's scientific text of a positive
// value: "d.ddde+XX", or "de+XX" for a single digit.
void fromScientific(std::string_view scientific, DecimalDigits& decimal) {
  decimal.count = 0;
  const auto exponentMark = scientific.find('e');
  decimal.digits[decimal.count++] = scientific.front();
  for (std::size_t i = 2; i < exponentMark && decimal.count < decimal.digits.size(); ++i) {
    decimal.digits[decimal.count++] = scientific[i];
  }
  while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
  std::string_view exponent = scientific.substr(exponentMark + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
}

// Fills the digits in place: copying them out just after they were written byte
// by byte would stall on the store.
void toSignificantDigits(double magnitude, DecimalDigits& decimal) {
  std::array<char, 32> text{};
  const auto textOf = [&text](std::to_chars_result written) {
    return std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
  };
  // The shortest text that reads back as the value is quicker to find than a
  // rounding to 15 digits, and when it has at most 15 digits it is that rounding:
  // with the full 53-bit precision of a normal double, 15-digit decimals lie
  // further apart than neighbouring doubles, so only one of them is within half an
  // ulp of the value, and the shortest text is such a one. Subnormal values have
  // fewer bits, and go the long way.
  if (magnitude >= std::numeric_limits<double>::min()) {
    fromScientific(textOf(std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                        std::chars_format::scientific)),
                   decimal);
    if (decimal.count <= kSignificantDigits) return;
  }
  // "d.dddddddddddddde+XXX": one digit, the period, fourteen digits, the exponent.
  fromScientific(textOf(std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1)),
                 decimal);
}

std::size_t plainLength(const DecimalDigits& decimal, std::string_view separator) {
  if (decimal.exponent < 0) {
    return 1 + separator.size() + static_cast<std::size_t>(-decimal.exponent - 1) + decimal.count;
  }
  const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
  return decimal.count <= integerDigits ? integerDigits : decimal.count + separator.size();
}

std::size_t exponentLength(const DecimalDigits& decimal, std::string_view separator) {
  const int exponent = std::abs(decimal.exponent);
  const std::size_t exponentDigits = exponent < 100 ? 2 : 3;
  return decimal.count + (decimal.count > 1 ? separator.size() : 0) + 2 + exponentDigits;
}

char* put(char* at, std::string_view piece) { return std::copy(piece.begin(), piece.end(), at); }

char* putZeros(char* at, std::size_t count) { return std::fill_n(at, count, '0'); }

// The forms write into room measured by the lengths above.
char* writePlainForm(char* at, const DecimalDigits& decimal, std::string_view separator) {
  const std::string_view digits = decimal.view();
  if (decimal.exponent < 0) {
    *at++ = '0';
    at = put(at, separator);
    at = putZeros(at, static_cast<std::size_t>(-decimal.exponent - 1));
    return put(at, digits);
  }
  const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
  if (digits.size() <= integerDigits) {
    return putZeros(put(at, digits), integerDigits - digits.size());
  }
  at = put(at, digits.substr(0, integerDigits));
  at = put(at, separator);
  return put(at, digits.substr(integerDigits));
}

char* writeExponentForm(char* at, const DecimalDigits& decimal, std::string_view separator) {
  const std::string_view digits = decimal.view();
  *at++ = digits.front();
  if (digits.size() > 1) {
    at = put(at, separator);
    at = put(at, digits.substr(1));
  }
  *at++ = 'E';
  *at++ = decimal.exponent < 0 ? '-' : '+';
  const int exponent = std::abs(decimal.exponent);
  if (exponent < 10) *at++ = '0';
  return std::to_chars(at, at + 3, exponent).ptr;
}

constexpr std::array<std::uint64_t, 5> kWholePowersOfTen = {1, 10, 100, 1000, 10000};
constexpr std::size_t kShortSeparator = 16;

// Splits off the last n digits (n up to 4) of a whole number and returns them;
// constant divisors, which the compiler turns into multiplications.
std::uint64_t takeDecimals(std::uint64_t& whole, std::size_t n) {
  std::uint64_t decimals = 0;
  switch (n) {
    case 1:
      decimals = whole % 10;
      whole /= 10;
      break;
    case 2:
      decimals = whole % 100;
      whole /= 100;
      break;
    case 3:
      decimals = whole % 1000;
      whole /= 1000;
      break;
    case 4:
      decimals = whole % 10000;
      whole /= 10000;
      break;
    default:
      break;
  }
  return decimals;
}

// The numbers shown are mostly short decimals: temperatures, and resistances
// rounded to cents. When the value times 10^k (k up to 4) is near a whole number
// w of at most 15 digits such that w / 10^k gives the value back, the decimal
// w * 10^-k is within half an ulp of the value, and (see toSignificantDigits) it
// is then the value rounded to 15 digits. With w and 10^k both exact the quotient
// is correctly rounded, so the test is exact, however w was guessed. Such a value
// is at least 10^-4 and below 10^15, so it takes the plain form, and its text is
// made of the integer part and the decimals of w, which std::to_chars writes as
// integers far faster than any double, into a buffer on the stack. Returns the
// end of the text, or nullptr for any other value.
// A sign, 15 digits, the separator and 4 decimals at most.
using ShortDecimalText = std::array<char, 20 + kShortSeparator>;

char* writeShortDecimal(double value, std::string_view separator, ShortDecimalText& buffer) {
  const double magnitude = std::abs(value);
  if (!(magnitude >= std::numeric_limits<double>::min() && magnitude < 1e15) ||
      separator.size() > kShortSeparator) {
    return nullptr;
  }
  for (std::size_t k = 0; k < kWholePowersOfTen.size(); ++k) {
    const double scaled = magnitude * kExactPowersOfTen[k];
    if (scaled >= 1e15) return nullptr;
    auto whole = static_cast<std::uint64_t>(scaled);
    if (scaled - static_cast<double>(whole) >= 0.5) ++whole;
    // A whole value needs no division to be recognised.
    const double back =
        k == 0 ? static_cast<double>(whole) : static_cast<double>(whole) / kExactPowersOfTen[k];
    if (back != magnitude) continue;

    std::size_t decimals = k;
    while (decimals > 0 && whole % 10 == 0) {
      whole /= 10;
      --decimals;
    }
    const std::uint64_t fraction = takeDecimals(whole, decimals);
    char* at = buffer.data();
    char* const end = buffer.data() + buffer.size();
    if (value < 0) *at++ = '-';
    at = std::to_chars(at, end, whole).ptr;
    if (decimals > 0) {
      if (separator.size() == 1) {
        *at++ = separator.front();
      } else {
        at = std::copy(separator.begin(), separator.end(), at);
      }
      for (std::size_t digits = decimals - 1; digits > 0 && fraction < kWholePowersOfTen[digits];
           --digits) {
        *at++ = '0';
      }
      at = std::to_chars(at, end, fraction).ptr;
    }
    return at;
  }
  return nullptr;
}

}  // namespace

std::string numberToText(double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0) return "0";

  ShortDecimalText shortText;
  if (const char* const end = writeShortDecimal(value, decimalSeparator, shortText)) {
    return std::string(shortText.data(), static_cast<std::size_t>(end - shortText.data()));
  }

  DecimalDigits decimal;
  toSignificantDigits(std::abs(value), decimal);
  const bool plain =
      decimal.exponent >= kSmallestPlainExponent && decimal.exponent <= kLargestPlainExponent;
  // Written straight into a string of the right size: a short text stays inside
  // the string itself, a long one is allocated once.
  const std::size_t length =
      (value < 0 ? 1 : 0) +
      (plain ? plainLength(decimal, decimalSeparator) : exponentLength(decimal, decimalSeparator));
  std::string text(length, '\0');
  char* at = text.data();
  if (value < 0) *at++ = '-';
  if (plain) {
    writePlainForm(at, decimal, decimalSeparator);
  } else {
    writeExponentForm(at, decimal, decimalSeparator);
  }
  return text;
}

}  // namespace velmora
