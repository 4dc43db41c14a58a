#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <system_error>

#include "number_text.h"
#include "powers_of_ten.h"

namespace velmora {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withoutBlanks(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
               [](char c) { return !isBlank(c); });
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

constexpr std::int64_t kExponentLimit = 1'000'000'000;

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

std::int64_t saturatedExponent(std::string_view digits, bool negative) {
  const std::int64_t value = std::accumulate(
      digits.begin(), digits.end(), std::int64_t{0},
      [](std::int64_t sum, char c) { return std::min(sum * 10 + (c - '0'), kExponentLimit); });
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
  const std::size_t digitCount =
      (integerEnd - start) + (fractionEnd > at ? fractionEnd - at - 1 : 0);
  if (digitCount == 0) return {};
  at = fractionEnd;

  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponentDigits = at + 1;
    bool exponentNegative = false;
    if (exponentDigits < text.size() &&
        (text[exponentDigits] == '+' || text[exponentDigits] == '-')) {
      exponentNegative = text[exponentDigits] == '-';
      ++exponentDigits;
    }
    const std::size_t exponentEnd = skipDigits(text, exponentDigits);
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
    number.magnitude =
        exponent + static_cast<std::int64_t>(integerDigits.size() - firstSignificant);
  } else {
    const std::string_view fraction = text.substr(integerEnd, fractionEnd - integerEnd);
    const auto leadingZeros = fraction.find_first_not_of('0', 1);
    number.magnitude =
        exponent -
        static_cast<std::int64_t>(leadingZeros == std::string_view::npos ? 0 : leadingZeros - 1);
  }
  return number;
}

// What people type is short: a few digits, perhaps a period or a small exponent.
// Such a number is read here in one pass over the text, blanks skipped on the way,
// with no copy of the text. With at most 15 significant digits the digits make an
// integer a double holds exactly, and with a power of ten up to 22 that power is
// exact too, so one multiplication or division gives the correctly rounded value,
// the very double std::from_chars gives. Anything else (more digits, a larger
// exponent) returns false and is read by the general way below.
bool readShortNumber(std::string_view text, double& result) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const auto skipBlanks = [&at, end] {
    while (at != end && isBlank(*at)) ++at;
  };
  std::uint64_t digits = 0;
  int significantDigits = 0;
  // Takes a run of digits, blanks between them let through, and stops on any
  // other character. Returns how many digits it took, or -1 once the digits are
  // too many for a double to hold exactly. Leading zeros leave the digits at 0
  // and are not significant.
  const auto takeDigits = [&] {
    int taken = 0;
    for (; at != end; ++at) {
      const auto digit = static_cast<unsigned>(*at - '0');
      if (digit > 9) {
        if (isBlank(*at)) continue;
        break;
      }
      ++taken;
      digits = digits * 10 + digit;
      if (digits != 0 && ++significantDigits > 15) return -1;
    }
    return taken;
  };

  skipBlanks();
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) {
    negative = *at == '-';
    ++at;
  }
  const int integerDigits = takeDigits();
  if (integerDigits < 0) return false;
  int fractionDigits = 0;
  if (at != end && *at == '.') {
    ++at;
    fractionDigits = takeDigits();
    if (fractionDigits < 0) return false;
  }
  if (integerDigits + fractionDigits == 0) {
    result = 0.0;
    return true;
  }

  int exponent = 0;
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    skipBlanks();
    bool exponentNegative = false;
    if (at != end && (*at == '+' || *at == '-')) {
      exponentNegative = *at == '-';
      ++at;
    }
    // An exponent letter without digits is not part of the number: it stays 0.
    for (int exponentDigits = 0; at != end; ++at) {
      const auto digit = static_cast<unsigned>(*at - '0');
      if (digit > 9) {
        if (isBlank(*at)) continue;
        break;
      }
      if (++exponentDigits > 3) return false;
      exponent = exponent * 10 + static_cast<int>(digit);
    }
    if (exponentNegative) exponent = -exponent;
  }

  double magnitude = 0.0;
  if (digits != 0) {
    const int power = exponent - fractionDigits;
    if (power < -22 || power > 22) return false;
    const auto value = static_cast<double>(digits);
    if (power == 0) {
      magnitude = value;  // whole numbers, the usual case, need no scaling
    } else {
      magnitude = power < 0 ? value / kExactPowersOfTen[static_cast<std::size_t>(-power)]
                            : value * kExactPowersOfTen[static_cast<std::size_t>(power)];
    }
  }
  result = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

double readFieldNumber(std::string_view text) {
  if (double value = 0.0; readShortNumber(text, value)) return value;

  const std::string compact = withoutBlanks(text);
  const LeadingNumber number = findLeadingNumber(compact);
  if (number.unsignedPart.empty()) return 0.0;

  double magnitude = 0.0;
  const char* first = number.unsignedPart.data();
  const auto [end, error] = std::from_chars(first, first + number.unsignedPart.size(), magnitude,
                                            std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Either beyond the largest double or below half the smallest one.
    if (number.magnitude > 0) throw CalculationError(CalculationError::Reason::Overflow);
    magnitude = 0.0;
  }
  return number.negative ? -magnitude : magnitude;
}

}  // namespace velmora
