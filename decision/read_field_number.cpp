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

double readFieldNumber(std::string_view text) {
  const std::string compact = withoutBlanks(text);
  std::string_view number = compact;
  // fast_float takes no plus sign, so the sign is taken off here for both.
  const bool negative = number.starts_with('-');
  if (negative || number.starts_with('+')) number.remove_prefix(1);
  // fast_float would also read the words "inf" and "nan", which are no numbers here.
  if (number.empty() || !(isDigit(number.front()) || number.front() == '.')) return 0.0;

  double magnitude = 0.0;
  // It stops at the first character that cannot continue the number, and leaves
  // an exponent letter without digits out of it. A period alone is no number.
  const auto read = fast_float::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (read.ec == std::errc::invalid_argument) return 0.0;
  // A magnitude beyond the largest double reads as infinity, one too small for the
  // smallest as the nearest double.
  if (std::isinf(magnitude)) throw CalculationError(CalculationError::Reason::Overflow);
  return negative ? -magnitude : magnitude;
}

}  // namespace velmora
