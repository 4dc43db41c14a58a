#include "part_limits.h"

#include "number_text.h"

namespace velmora::check {
namespace {

// Rounded down to the cent: the nearest cent, or the one below when that is above.
double centsBelow(double value) {
  const double nearest = roundToCents(value);
  return nearest > value ? roundToCents(nearest - 0.01) : nearest;
}

}  // namespace

PartLimits partLimits(const ThermalInputs& in, double margin) {
  const double headroom = in.tmax - margin - in.tamb;
  return {.pmaxFreeAir = centsBelow(headroom / in.rthjair),
          .tambMaxFreeAir = centsBelow(in.tmax - margin - in.pth * in.rthjair),
          .pmaxPerfectHeatsink = centsBelow(headroom / (in.rthjcase + RthCaseRad))};
}

Calculation calculateWithMargin(const ThermalInputs& in, double margin,
                                std::string_view decimalSeparator) {
  ThermalInputs kept = in;
  kept.tmax = in.tmax - margin;
  return calculate(kept, decimalSeparator);
}

}  // namespace velmora::check
