#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "number_text.h"

namespace velmora {
namespace {

// A two-decimal tie is (2k + 1) / 200; as a binary fraction that is an odd
// number of eighths, which a double holds exactly.
bool isHalfCent(double value) {
  const double eighths = value * 8.0;
  return std::abs(eighths) < 0x1p53 && std::trunc(eighths) == eighths &&
         std::fmod(eighths, 2.0) != 0.0;
}

// A tie ends in .125, .375, .625 or .875, which three decimals write exactly;
// away from zero it is .13, .38, .63 or .88: the 5 dropped and the digit before
// it raised, never a 9. Stepping one ulp outwards and rounding the text instead
// goes a cent too far from 2^46 on, where an ulp is more than a cent.
double halfCentAwayFromZero(double tie) {
  // A tie is below 2^50: sixteen integer digits, a sign, the point, three decimals.
  std::array<char, 24> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), tie, std::chars_format::fixed, 3);
  char* const cents = written.ptr - 1;
  ++*(cents - 1);
  double rounded = 0.0;
  std::from_chars(text.data(), cents, rounded);
  return rounded;
}

// Below 2^46 the cents of a value, 100 |value| rounded, stay under 2^53: they are
// worked out exactly in integers from the binary value, and cents / 100 is then the
// correctly rounded double of the two-decimal text, as reading that text gives.
constexpr double kExactCentsLimit = 0x1p46;

double roundToCentsExactly(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(std::abs(value));
  const auto biasedExponent = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int shift = 1074;  // the value is significand / 2^shift
  if (biasedExponent != 0) {
    significand |= std::uint64_t{1} << 52;
    shift = 1075 - biasedExponent;
  }
  if (shift <= 0) return value;  // a whole number already has its cents
  std::uint64_t cents = 0;
  // 100 * significand is below 2^60: a larger shift leaves less than half a cent.
  if (shift <= 60) {
    const std::uint64_t hundredfold = significand * 100;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    cents = (hundredfold >> shift) + ((hundredfold & (2 * half - 1)) >= half ? 1 : 0);
  }
  return std::copysign(static_cast<double>(cents) / 100.0, value);
}

}  // namespace

double roundToCents(double value) {
  if (!std::isfinite(value)) return value;
  // Halves go away from zero here, which is what the text way below does too.
  if (std::abs(value) < kExactCentsLimit) return roundToCentsExactly(value);
  // std::to_chars would round a tie to even, so ties never reach it.
  if (isHalfCent(value)) return halfCentAwayFromZero(value);
  // Room for the 309 integer digits of the largest double, a sign and the cents.
  std::array<char, 320> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
  double rounded = 0.0;
  std::from_chars(text.data(), written.ptr, rounded);
  return rounded;
}

}  // namespace velmora
