#include "shared_heatsink.h"

#include <cmath>

#include "number_text.h"

namespace velmora {

void SharedHeatsink::fail(SharedHeatsinkProblem problem) {
  if (problem_ != SharedHeatsinkProblem::None) return;
  problem_ = problem;
  problemPart_ = partCount_;
}

void SharedHeatsink::addFreeAir(const ThermalInputs& part, double junctionLimit) {
  const double tj = junctionInFreeAir(part);
  if (!std::isfinite(tj)) return fail(SharedHeatsinkProblem::Overflow);
  anyAboveInFreeAir_ = anyAboveInFreeAir_ || tj > junctionLimit;
  anyAtLimitInFreeAir_ = anyAtLimitInFreeAir_ || tj == junctionLimit;
}

void SharedHeatsink::add(const ThermalInputs& part) {
  if (partCount_ == 0) tamb_ = part.tamb;
  if (part.tamb != tamb_) fail(SharedHeatsinkProblem::AmbientsDiffer);
  if (part.pth < 0.0) fail(SharedHeatsinkProblem::NegativePower);
  const double junctionLimit = part.tmax - margin_.degrees();
  const double headroom = junctionLimit - tamb_;
  // What is left of the headroom once the part's own power has crossed its case
  // and the paste: the heatsink may take that much, times the sum of the powers.
  const double term = headroom - part.pth * (part.rthjcase + static_cast<double>(RthCaseRad));
  totalPower_ += part.pth;
  if (!std::isfinite(term) || !std::isfinite(totalPower_)) fail(SharedHeatsinkProblem::Overflow);
  addFreeAir(part, junctionLimit);
  if (partCount_ == 0 || term < limiting_.term) {
    limiting_ = {.index = partCount_,
                 .term = term,
                 .headroom = headroom,
                 .pth = part.pth,
                 .rthjcase = part.rthjcase};
  }
  ++partCount_;
}

SharedHeatsinkVerdict SharedHeatsink::verdict() const {
  using Problem = SharedHeatsinkProblem;
  if (problem_ != Problem::None) return {.problem = problem_, .limitingPart = problemPart_};
  if (partCount_ == 0) return {.problem = Problem::NoPart};
  if (totalPower_ == 0.0) return {.problem = Problem::NoPower};
  if (!anyAboveInFreeAir_) {
    return {.kind = anyAtLimitInFreeAir_ ? VerdictKind::None : VerdictKind::Good};
  }
  // (headroom - P x (Rthj-case + 1)) / sum of P, written as calculate writes it
  // for a part alone, whose share of the sum is then exactly 1: the quotient,
  // less the share of Rthj-case, less the share of the paste.
  const double share = limiting_.pth / totalPower_;
  const double raw = limiting_.headroom / totalPower_ - share * limiting_.rthjcase -
                     share * static_cast<double>(RthCaseRad);
  if (!std::isfinite(raw)) return {.problem = Problem::Overflow, .limitingPart = limiting_.index};
  const double rthRadAir = roundToCents(raw);
  if (!(rthRadAir > 0.0)) return {.kind = VerdictKind::Bad, .limitingPart = limiting_.index};
  return {.kind = VerdictKind::Bof, .rthRadAir = rthRadAir, .limitingPart = limiting_.index};
}

}  // namespace velmora
