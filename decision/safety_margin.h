#pragma once

#include <optional>
#include <string_view>

#include "thermal_decision.h"

namespace velmora {

// A safety margin below Tjmax, in °C: every verdict then keeps the junction at
// most at Tjmax - margin. It is finite and at least 0; 0 unless asked.
class SafetyMargin {
 public:
  constexpr SafetyMargin() = default;

  // The margin of that many degrees; none for a value below 0, infinite or NaN.
  static std::optional<SafetyMargin> ofDegrees(double degrees);

  [[nodiscard]] constexpr double degrees() const { return degrees_; }

  // Tjmax - margin, the temperature the junction must stay under. Throws
  // CalculationError(Overflow) when it is not finite.
  [[nodiscard]] double junctionLimit(double tjmax) const;

 private:
  constexpr explicit SafetyMargin(double degrees) : degrees_(degrees) {}
  double degrees_ = 0.0;
};

// calculate's verdict with Tjmax - margin in place of Tjmax; with a margin of 0
// it is calculate's exactly. Throws CalculationError as calculate.
Calculation calculateWithMargin(const ThermalInputs& in, SafetyMargin margin,
                                std::string_view decimalSeparator = ".");

// calculateFigures with Tjmax - margin in place of Tjmax: calculateWithMargin's
// figures without its sentence. Throws as calculateWithMargin.
CalculationFigures calculateFiguresWithMargin(const ThermalInputs& in, SafetyMargin margin);

// decide's verdict for the five field texts with Tjmax - margin in place of
// Tjmax; with a margin of 0 it is decide's exactly. Throws CalculationError as
// decide.
Verdict decideWithMargin(std::string_view tamb, std::string_view pth, std::string_view rthjair,
                         std::string_view rthjcase, std::string_view tmax, SafetyMargin margin,
                         std::string_view decimalSeparator = ".");

}  // namespace velmora
