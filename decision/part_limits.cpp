#include "part_limits.h"

#include <cmath>

#include "number_text.h"

namespace velmora {
namespace {

std::optional<double> limitOf(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return roundDownToCents(value);
}

// The greatest power under which the junction rises no more than `headroom`
// through `resistance`; none where a larger power would not heat it more.
std::optional<double> greatestPower(double headroom, double resistance) {
  if (!(resistance > 0.0)) return std::nullopt;
  return limitOf(headroom / resistance);
}

}  // namespace

PartLimits partLimits(const ThermalInputs& in, SafetyMargin margin) {
  const double junctionLimit = in.tmax - margin.degrees();
  const double headroom = junctionLimit - in.tamb;
  return {
      .powerWithoutHeatsink = greatestPower(headroom, in.rthjair),
      .ambientWithoutHeatsink = limitOf(junctionLimit - in.pth * in.rthjair),
      .powerWithPerfectHeatsink =
          greatestPower(headroom, in.rthjcase + static_cast<double>(RthCaseRad)),
  };
}

}  // namespace velmora
