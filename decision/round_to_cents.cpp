#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <array>
#include <cmath>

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

// The value written with two decimals, as "##,##0.00" writes it (the grouping
// aside), and read back. {fmt} rounds the exact binary value, and a tie to even,
// so ties are written with their three decimals instead, which they have exactly:
// .125, .375, .625 or .875. Away from zero that is .13, .38, .63 or .88, the 5
// dropped and the digit before it raised, never a 9. Stepping one ulp outwards
// and rounding to two decimals instead goes a cent too far from 2^46 on, where an
// ulp is more than a cent.
double roundToCentsFinite(double value) {
  // Room for a sign, the 309 integer digits of the largest double, the point and
  // three decimals.
  std::array<char, 320> text;
  char* end = nullptr;
  if (isHalfCent(value)) {
    end = fmt::format_to(text.data(), FMT_COMPILE("{:.3f}"), value) - 1;
    ++*(end - 1);
  } else {
    end = fmt::format_to(text.data(), FMT_COMPILE("{:.2f}"), value);
  }
  double rounded = 0.0;
  fast_float::from_chars(text.data(), end, rounded);
  return rounded;
}

// The finite value rounded to 15 significant digits, as numberToText writes it.
double fifteenDigitsOf(double value) {
  std::array<char, 32> text;
  char* const end = fmt::format_to(text.data(), FMT_COMPILE("{:.14e}"), value);
  double rounded = 0.0;
  fast_float::from_chars(text.data(), end, rounded);
  return rounded;
}

}  // namespace

double roundToCents(double value) {
  return std::isfinite(value) ? roundToCentsFinite(value) : value;
}

double roundDownToCents(double value) {
  if (!std::isfinite(value)) return value;
  // Decimals of at most 15 digits read back as distinct doubles in the same
  // order, so comparing the doubles compares the decimals. Where the step down
  // is taken the magnitude is below 10^12 (a 15-digit value above it has at most
  // two decimals and is its own cent), and a double there holds a cent step
  // within far less than half a cent.
  const double shown = fifteenDigitsOf(value);
  const double nearest = roundToCents(shown);
  return nearest > shown ? roundToCents(nearest - 0.01) : nearest;
}

}  // namespace velmora
