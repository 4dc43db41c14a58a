#include "heatsink_groups.h"

namespace velmora::check {

void HeatsinkGroup::addUnreadable(std::size_t row) {
  ++rows;
  if (!unreadableRow) unreadableRow = row;
}

void HeatsinkGroup::addPart(std::size_t row, const ThermalInputs& part) {
  ++rows;
  parts.add(part);
  if (parts.leadingPart() + 1 == parts.partCount()) leadingRow = row;
  // The faults a part brings as it is added; the others are the heatsink's.
  if (!problemRow) {
    const SharedHeatsinkProblem problem = parts.verdict().problem;
    if (problem == SharedHeatsinkProblem::AmbientsDiffer ||
        problem == SharedHeatsinkProblem::NegativePower) {
      problemRow = row;
    }
  }
}

}  // namespace velmora::check
