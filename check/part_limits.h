#pragma once

#include <string_view>

#include "thermal_decision.h"

namespace velmora::check {

// How far a part is from the edge, with a margin `margin` °C kept below Tjmax:
// the greatest power without heatsink, (Tjmax - m - Tamb) / Rthj-air; the
// greatest ambient without heatsink, Tjmax - m - Pth x Rthj-air; the greatest
// power with a perfect heatsink (heatsink-to-air 0), on thermal paste,
// (Tjmax - m - Tamb) / (Rthj-case + RthCaseRad), beyond which no heatsink will
// do. Each is rounded down to the cent, so that a limit shown is never beyond
// the true one; one that is not finite (a resistance of 0) stays so.
struct PartLimits {
  double pmaxFreeAir;
  double tambMaxFreeAir;
  double pmaxPerfectHeatsink;
};

PartLimits partLimits(const ThermalInputs& in, double margin);

// The calculation with a margin: the core's, with Tjmax - m in place of Tjmax.
// With a margin of 0 it is the core's calculation exactly.
Calculation calculateWithMargin(const ThermalInputs& in, double margin,
                                std::string_view decimalSeparator);

}  // namespace velmora::check
