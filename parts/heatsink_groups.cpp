/*
 * Sorts a list's rows into heatsinks by name: named() files each row into its group, and find()
 * looks groups up again in the order they were named, trying the group found last and the next one
 * in namedOrder_ before searching the table.
 */
#include "heatsink_groups.h"

namespace velmora::parts {

void HeatsinkGroup::addUnreadable(std::size_t row) {
  ++rows;
  if (!unreadableRow) unreadableRow = row;
}

void HeatsinkGroup::addPart(std::size_t row, const ThermalInputs& part) {
  ++rows;
  parts.add(part);
  // The part just added leads the heatsink, so this row becomes leadingRow.
  if (parts.leadingPart() + 1 == parts.partCount()) leadingRow = row;
  if (!problemRow && parts.problemSoFar() != SharedHeatsinkProblem::None) problemRow = row;
}

HeatsinkGroup& HeatsinkGroups::named(std::string_view name) {
  if (lastNamed_ == nullptr || lastNamed_->first != name) {
    // An existing group is left as it is; only a new one is built from margin_.
    const auto [place, made] = groups_.try_emplace(std::string(name), margin_);
    lastNamed_ = &*place;
    if (made) namedOrder_.push_back(lastNamed_);
  }
  return lastNamed_->second;
}

const HeatsinkGroup* HeatsinkGroups::find(std::string_view name) const {
  if (lastFound_ != nullptr && lastFound_->first == name) return &lastFound_->second;
  if (nextFound_ < namedOrder_.size() && namedOrder_[nextFound_]->first == name) {
    lastFound_ = namedOrder_[nextFound_++];
    return &lastFound_->second;
  }
  const auto found = groups_.find(name);
  if (found == groups_.end()) return nullptr;
  lastFound_ = &*found;
  return &lastFound_->second;
}

}  // namespace velmora::parts
