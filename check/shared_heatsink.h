#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "thermal_decision.h"

namespace velmora::check {

// The parts mounted on one heatsink, in one ambient, each on thermal paste, as
// far as they size it: the heatsink's temperature is Ts = Tamb + Rsa x sum(P),
// and each junction Tj_i = Ts + P_i x (Rthj-case_i + RthCaseRad), so that the
// greatest admissible heatsink-to-air resistance is Rsa = min over i of
// (Tjmax_i - m - Tamb - P_i x (Rthj-case_i + RthCaseRad)) / sum(P).
struct HeatsinkGroup {
  std::size_t parts = 0;
  // The first of its rows that could not be computed alone, if any: no value is
  // made up from the others.
  std::optional<std::size_t> unreadableRow;
  std::optional<double> tamb;
  bool mixedAmbients = false;
  double totalPower = 0.0;
  double smallestTerm = 0.0;  // the numerator above, over its parts
  std::size_t smallestTermRow = 0;
  // Every part under Tjmax - m in free air: no heatsink is needed.
  bool allCoolInFreeAir = true;

  void addUnreadable(std::size_t row);
  void addPart(std::size_t row, const ThermalInputs& part, double margin);
};

// The heatsinks of a parts list by the text that names them.
using HeatsinkGroups = std::map<std::string, HeatsinkGroup, std::less<>>;

// The part's own share of the sizing, (Tjmax - m - Tamb - P x (Rthj-case +
// RthCaseRad)) / sum(P), rounded as the core rounds its heatsink limit.
double heatsinkLimitFor(const HeatsinkGroup& group, const ThermalInputs& part, double margin);

// The heatsink limit of the whole group, rounded as the core rounds its own.
double heatsinkLimit(const HeatsinkGroup& group);

// The verdict of a heatsink of the given limit, with the core's sentence.
Verdict heatsinkVerdict(double rthRadAir, std::string_view decimalSeparator);

}  // namespace velmora::check
