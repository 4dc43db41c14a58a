#pragma once

#include <optional>

#include "safety_margin.h"
#include "thermal_decision.h"

namespace velmora {

// How far one part may go, with the junction kept at most at Tjmax - margin and
// a mounting on paste (RthCaseRad). Each limit is rounded down to the cent
// (roundDownToCents), so that a limit shown is never beyond the one computed. A
// limit is absent where it does not exist: a resistance of 0 or below puts no
// ceiling on the power, and a result that is not finite is no figure.
struct PartLimits {
  // (Tjmax - margin - Tamb) / Rthj-air, in W: the greatest power in free air.
  std::optional<double> powerWithoutHeatsink;
  // Tjmax - margin - Pth x Rthj-air, in °C: the greatest ambient in free air.
  std::optional<double> ambientWithoutHeatsink;
  // (Tjmax - margin - Tamb) / (Rthj-case + RthCaseRad), in W: the greatest power
  // with a perfect heatsink (heatsink-to-air 0), beyond which no heatsink will do.
  std::optional<double> powerWithPerfectHeatsink;
};

PartLimits partLimits(const ThermalInputs& in, SafetyMargin margin = {});

}  // namespace velmora
