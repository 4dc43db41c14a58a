#pragma once

#include <cstddef>

#include "safety_margin.h"
#include "thermal_decision.h"

namespace velmora {

// Why parts given as sharing one heatsink get no verdict.
enum class SharedHeatsinkProblem {
  None,
  NoPart,
  // A part's ambient is not the first part's: one heatsink stands in one air.
  AmbientsDiffer,
  // A part gives a negative power: a heatsink carries the heat parts give it.
  NegativePower,
  // The powers add up to 0: the heatsink's resistance would divide by zero, as a
  // part alone with a power of 0 does in calculate.
  NoPower,
  // A value computed is not finite.
  Overflow,
};

// The verdict for the parts on one heatsink. Kind and value mean what they mean
// for one part: Good, every part keeps under Tjmax - margin in free air; Bof, a
// heatsink on paste of at most rthRadAir °C/W keeps every part under it; Bad, the
// part `limitingPart` cannot be kept under it even by a perfect heatsink, and no
// value is given for the others; None, no part is above its limit in free air but
// one is at it exactly. With a problem the kind is None.
struct SharedHeatsinkVerdict {
  SharedHeatsinkProblem problem = SharedHeatsinkProblem::None;
  VerdictKind kind = VerdictKind::None;
  // Bof only: rounded to cents as calculate's.
  double rthRadAir = 0.0;
  // Parts are counted from 0 in the order they were added. Bof: the part whose
  // junction reaches its limit first, which sets the value; Bad: the part to
  // change; with a problem, the first part at fault (none for NoPart and NoPower).
  std::size_t limitingPart = 0;
};

// Parts mounted on one heatsink, each on paste (RthCaseRad), in one ambient Tamb:
// the heatsink is at Ts = Tamb + Rsa x sum of P, and part i's junction at
// Ts + P_i x (Rthj-case_i + RthCaseRad). The greatest admissible Rsa is the least
// over the parts of (Tjmax_i - margin - Tamb - P_i x (Rthj-case_i + RthCaseRad)) / sum of P.
//
// Parts are added one at a time and only what the verdict needs is kept, never the
// parts themselves, so that a list of any length is read in one pass with the
// memory of one heatsink. A heatsink of one part gives calculateWithMargin's
// verdict and value for that part.
class SharedHeatsink {
 public:
  explicit SharedHeatsink(SafetyMargin margin = {}) : margin_(margin) {}

  // Adds a part whose five values are read (Rthj-air tells how it fares in free air).
  void add(const ThermalInputs& part);

  [[nodiscard]] std::size_t partCount() const { return partCount_; }
  // The part, counted from 0, with the least headroom of those added so far: the
  // one that sets the value, or must change, should the verdict need a heatsink.
  // A caller that keeps its own names for the parts learns from it, as each part
  // is added, which of them the verdict will speak of.
  [[nodiscard]] std::size_t leadingPart() const { return limiting_.index; }
  // The first fault met in adding the parts so far (an ambient that is not the
  // first part's, a negative power, an overflow), the one verdict reports;
  // None while there is none.
  [[nodiscard]] SharedHeatsinkProblem problemSoFar() const { return problem_; }
  [[nodiscard]] SharedHeatsinkVerdict verdict() const;

 private:
  // The part with the least headroom on the heatsink: Tjmax - margin - Tamb, its
  // power and its Rthj-case, from which the value is computed at the end, when
  // the sum of the powers is known.
  struct LimitingPart {
    std::size_t index = 0;
    double term = 0.0;
    double headroom = 0.0;
    double pth = 0.0;
    double rthjcase = 0.0;
  };

  void fail(SharedHeatsinkProblem problem);
  void addFreeAir(const ThermalInputs& part, double junctionLimit);

  SafetyMargin margin_;
  std::size_t partCount_ = 0;
  double tamb_ = 0.0;
  double totalPower_ = 0.0;
  bool anyAboveInFreeAir_ = false;
  bool anyAtLimitInFreeAir_ = false;
  LimitingPart limiting_;
  SharedHeatsinkProblem problem_ = SharedHeatsinkProblem::None;
  std::size_t problemPart_ = 0;
};

}  // namespace velmora
