/*
 * Builds safety margins and runs the calculation with Tjmax lowered by one. ofDegrees accepts only
 * finite values of at least 0; junctionLimit subtracts the margin and throws when the result is
 * not finite; the WithMargin functions copy the inputs, put that limit in tmax, and pass them on
 * to calculate or calculateFigures.
 */
#include "safety_margin.h"

#include <cmath>

namespace velmora {

std::optional<SafetyMargin> SafetyMargin::ofDegrees(double degrees) {
  // NaN fails both tests; -0 is 0, kept as +0 so that Tjmax - margin is Tjmax.
  if (!std::isfinite(degrees) || !(degrees >= 0.0)) return std::nullopt;
  return SafetyMargin(degrees == 0.0 ? 0.0 : degrees);
}

double SafetyMargin::junctionLimit(double tjmax) const {
  const double limit = tjmax - degrees_;
  // Tjmax 200 with a margin of 10 gives 190; an infinite or NaN Tjmax, or a subtraction past the
  // double range, throws instead.
  if (!std::isfinite(limit)) throw CalculationError(CalculationError::Reason::Overflow);
  return limit;
}

namespace {

// The inputs with Tjmax - margin in place of Tjmax.
ThermalInputs lowered(const ThermalInputs& in, SafetyMargin margin) {
  // A copy, so the caller's inputs keep their Tjmax.
  ThermalInputs kept = in;
  kept.tmax = margin.junctionLimit(in.tmax);
  return kept;
}

}  // namespace

Calculation calculateWithMargin(const ThermalInputs& in, SafetyMargin margin,
                                std::string_view decimalSeparator) {
  return calculate(lowered(in, margin), decimalSeparator);
}

CalculationFigures calculateFiguresWithMargin(const ThermalInputs& in, SafetyMargin margin) {
  return calculateFigures(lowered(in, margin));
}

Verdict decideWithMargin(std::string_view tamb, std::string_view pth, std::string_view rthjair,
                         std::string_view rthjcase, std::string_view tmax, SafetyMargin margin,
                         std::string_view decimalSeparator) {
  // The five texts are read first; only the verdict of the lowered calculation is kept.
  return calculateWithMargin(readThermalInputs(tamb, pth, rthjair, rthjcase, tmax), margin,
                             decimalSeparator)
      .verdict;
}

}  // namespace velmora
