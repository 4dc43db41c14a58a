#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <string>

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

double valueOf(const std::string& text) {
  double value = 0.0;
  fast_float::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The value written with two decimals, as "##,##0.00" writes it (the grouping
// aside), and read back. {fmt} rounds the exact binary value, and a tie to even,
// so ties are written with their three decimals instead, which they have exactly:
// .125, .375, .625 or .875. Away from zero that is .13, .38, .63 or .88, the 5
// dropped and the digit before it raised, never a 9. Stepping one ulp outwards
// and rounding to two decimals instead goes a cent too far from 2^46 on, where an
// ulp is more than a cent.
std::string twoDecimalText(double value) {
  if (!isHalfCent(value)) return fmt::format("{:.2f}", value);
  std::string text = fmt::format("{:.3f}", value);
  text.pop_back();
  ++text.back();
  return text;
}

}  // namespace

double roundToCents(double value) {
  if (!std::isfinite(value)) return value;
  return valueOf(twoDecimalText(value));
}

}  // namespace velmora
