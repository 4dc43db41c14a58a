#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "safety_margin.h"
#include "shared_heatsink.h"
#include "thermal_decision.h"

namespace velmora::check {

// One heatsink of a parts list, as the pass over the whole list finds it: the
// core's SharedHeatsink, which sizes it, and the rows its refusals name. It keeps
// a few numbers, never its rows.
struct HeatsinkGroup {
  explicit HeatsinkGroup(SafetyMargin margin) : parts(margin) {}

  // Its rows whose part could be computed alone.
  SharedHeatsink parts;
  // Its rows, those that could not be computed included.
  std::size_t rows = 0;
  // The first of its rows that could not be computed alone, if any: no value is
  // made up from the others.
  std::optional<std::size_t> unreadableRow;
  // The row of the part that sets the heatsink's value, or must change.
  std::size_t leadingRow = 0;
  // The first row whose part keeps the heatsink from being sized: an ambient
  // that is not the first part's, or a negative power.
  std::optional<std::size_t> problemRow;

  void addUnreadable(std::size_t row);
  void addPart(std::size_t row, const ThermalInputs& part);
};

// The heatsinks of a parts list by the text that names them.
using HeatsinkGroups = std::map<std::string, HeatsinkGroup, std::less<>>;

}  // namespace velmora::check
