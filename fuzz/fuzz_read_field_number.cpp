// Any text reads as a finite double or fails with Overflow, and what it reads
// never changes with blanks put anywhere, with text after the end of the number,
// nor with zeros before its first digit or after its last decimal; a minus sign
// before an unsigned number negates it, a plus sign changes nothing.
//
// Input: the text (FuzzedDataProvider's random-length string); the last bytes
// place the blanks, give the first character after the number and the number
// of zeros; the bytes in between follow that first character.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_failure.h"
#include "number_text.h"

namespace velmora::fuzz {
namespace {

// What a text reads as: the bits of its double, or an overflow.
struct Reading {
  bool overflow = false;
  std::uint64_t bits = 0;
  bool operator==(const Reading&) const = default;
};

Reading read(std::string_view text) {
  try {
    const double value = readFieldNumber(text);
    if (!std::isfinite(value)) fail("readFieldNumber gave a value that is not finite", text);
    return {false, std::bit_cast<std::uint64_t>(value)};
  } catch (const CalculationError& error) {
    if (error.reason() != CalculationError::Reason::Overflow) {
      fail("readFieldNumber failed with a reason other than Overflow", text);
    }
    return {true, 0};
  } catch (const std::exception& error) {
    fail("readFieldNumber threw something other than a CalculationError: " +
             std::string(error.what()),
         text);
  }
}

Reading negated(Reading reading) {
  if (!reading.overflow) reading.bits ^= std::uint64_t{1} << 63;
  return reading;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// How far the number's grammar has got once a text (blanks aside) is used up.
// What may follow depends on it: after "1" a digit, '.' or 'e' still belongs to
// the number, after "1e5" only a digit, after "1e" a sign or a digit.
enum class Stage {
  Start,
  Sign,
  Integer,
  PointOnly,
  Fraction,
  ExponentMark,
  ExponentSign,
  Exponent,
  Ended
};

Stage next(Stage stage, char c) {
  const bool digit = isDigit(c);
  const bool sign = c == '+' || c == '-';
  const bool point = c == '.';
  const bool mark = c == 'e' || c == 'E';
  switch (stage) {
    case Stage::Start:
      return sign ? Stage::Sign : digit ? Stage::Integer : point ? Stage::PointOnly : Stage::Ended;
    case Stage::Sign:
      return digit ? Stage::Integer : point ? Stage::PointOnly : Stage::Ended;
    case Stage::Integer:
      return digit   ? Stage::Integer
             : point ? Stage::Fraction
             : mark  ? Stage::ExponentMark
                     : Stage::Ended;
    case Stage::PointOnly:
      return digit ? Stage::Fraction : Stage::Ended;
    case Stage::Fraction:
      return digit ? Stage::Fraction : mark ? Stage::ExponentMark : Stage::Ended;
    case Stage::ExponentMark:
      return sign ? Stage::ExponentSign : digit ? Stage::Exponent : Stage::Ended;
    case Stage::ExponentSign:
    case Stage::Exponent:
      return digit ? Stage::Exponent : Stage::Ended;
    case Stage::Ended:
      break;
  }
  return Stage::Ended;
}

Stage stageAfter(std::string_view text) {
  Stage stage = Stage::Start;
  for (const char c : text) {
    if (!isBlank(c)) stage = next(stage, c);
  }
  return stage;
}

std::string withoutBlanks(std::string_view text) {
  std::string compact;
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
               [](char c) { return !isBlank(c); });
  return compact;
}

// Where a number's digits and point stand in a text without blanks: after the
// sign, up to the first character that is neither a digit nor the first point.
struct Mantissa {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool hasPoint = false;
};

// Nothing when no digit is there: the text is then no number.
std::optional<Mantissa> mantissaOf(std::string_view compact) {
  Mantissa mantissa;
  if (compact.starts_with('+') || compact.starts_with('-')) mantissa.begin = 1;
  bool anyDigit = false;
  for (mantissa.end = mantissa.begin; mantissa.end < compact.size(); ++mantissa.end) {
    const char c = compact[mantissa.end];
    if (isDigit(c)) {
      anyDigit = true;
    } else if (c == '.' && !mantissa.hasPoint) {
      mantissa.hasPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  return mantissa;
}

// The same number spelled longer: zeros before its first digit and after its
// last decimal (with a point put in when it has none). Enough of them make a
// short text a long one, which a reader may take another way.
std::string withZeros(std::string_view compact, const Mantissa& mantissa, std::size_t leading,
                      std::size_t trailing) {
  std::string padded(compact.substr(0, mantissa.begin));
  padded.append(leading, '0');
  padded.append(compact.substr(mantissa.begin, mantissa.end - mantissa.begin));
  if (!mantissa.hasPoint) padded.push_back('.');
  padded.append(trailing, '0');
  padded.append(compact.substr(mantissa.end));
  return padded;
}

void requireSame(std::string_view property, const Reading& expected, std::string_view text,
                 std::string_view changed) {
  if (read(changed) != expected) {
    fail(property, "\"" + std::string(text) + "\" against \"" + std::string(changed) + "\"");
  }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::fuzz;
  FuzzedDataProvider input(data, size);
  const std::string text = input.ConsumeRandomLengthString();
  const Reading reading = read(text);

  std::string changed = text;
  const int blanks = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < blanks; ++i) {
    const auto at = input.ConsumeIntegralInRange<std::size_t>(0, changed.size());
    changed.insert(at, 1, input.PickValueInArray({' ', '\t', '\n'}));
  }
  const char first = input.ConsumeIntegral<char>();
  const auto leadingZeros = input.ConsumeIntegralInRange<std::size_t>(0, 4);
  const auto trailingZeros = input.ConsumeIntegralInRange<std::size_t>(0, 24);
  // A first character that cannot continue the number ends it; what comes after
  // it, whatever it is, is never read.
  if (!isBlank(first) && next(stageAfter(text), first) == Stage::Ended) {
    changed.push_back(first);
    changed += input.ConsumeRemainingBytesAsString();
  }
  requireSame("blanks or trailing text changed what the text reads", reading, text, changed);

  const std::string compact = withoutBlanks(text);
  if (const auto mantissa = mantissaOf(compact)) {
    requireSame("zeros around the digits changed the number", reading, text,
                withZeros(compact, *mantissa, leadingZeros, trailingZeros));
    if (mantissa->begin == 0) {
      requireSame("a minus sign did not negate the number", negated(reading), text, "-" + text);
      requireSame("a plus sign changed the number", reading, text, "+" + text);
    }
  }
  return 0;
}
