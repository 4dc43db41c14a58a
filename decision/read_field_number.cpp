#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>

#include "number_text.h"

namespace velmora {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withoutBlanks(std::string_view text) {
  std::string compact;
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
               [](char c) { return !isBlank(c); });
  return compact;
}

}  // namespace

FieldNumber readFieldNumberWholly(std::string_view text) {
  const std::string compact = withoutBlanks(text);
  FieldNumber reading{.value = 0.0, .empty = compact.empty(), .whole = compact.empty()};
  std::string_view number = compact;
  // fast_float takes no plus sign, so the sign is taken off here for both.
  const bool negative = number.starts_with('-');
  if (negative || number.starts_with('+')) number.remove_prefix(1);
  // fast_float would also read the words "inf" and "nan", which are no numbers here.
  if (number.empty() || !(isDigit(number.front()) || number.front() == '.')) return reading;

  double magnitude = 0.0;
  // It stops at the first character that cannot continue the number, and leaves
  // an exponent letter without digits out of it. A period alone is no number.
  const auto read = fast_float::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (read.ec == std::errc::invalid_argument) return reading;
  // A magnitude beyond the largest double reads as infinity, one too small for the
  // smallest as the nearest double.
  if (std::isinf(magnitude)) throw CalculationError(CalculationError::Reason::Overflow);
  reading.value = negative ? -magnitude : magnitude;
  reading.whole = read.ptr == number.data() + number.size();
  return reading;
}

double readFieldNumber(std::string_view text) { return readFieldNumberWholly(text).value; }

}  // namespace velmora
