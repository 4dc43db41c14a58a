#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "safety_margin.h"
#include "shared_heatsink.h"
#include "thermal_decision.h"

namespace velmora::parts {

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
  // that is not the first part's, a negative power, a value too large.
  std::optional<std::size_t> problemRow;

  void addUnreadable(std::size_t row);
  void addPart(std::size_t row, const ThermalInputs& part);
};

// The heatsinks of a parts list by the text that names them. The rows of one
// heatsink mostly follow each other: the heatsink of the row before is taken
// again without a search. And the rows are written in the order they were read:
// a heatsink met for the first time is the one after the last met first, which
// is found in the order they were named rather than by a search in the table.
class HeatsinkGroups {
 public:
  explicit HeatsinkGroups(SafetyMargin margin = {}) : margin_(margin) {}
  // A copy, or a move, starts without the heatsinks found last, and a copy
  // without their order.
  HeatsinkGroups(const HeatsinkGroups& other) : margin_(other.margin_), groups_(other.groups_) {}
  HeatsinkGroups(HeatsinkGroups&& other) noexcept
      : margin_(other.margin_),
        groups_(std::move(other.groups_)),
        namedOrder_(std::move(other.namedOrder_)) {}
  HeatsinkGroups& operator=(HeatsinkGroups other) noexcept {
    margin_ = other.margin_;
    groups_ = std::move(other.groups_);
    namedOrder_ = std::move(other.namedOrder_);
    lastNamed_ = nullptr;
    lastFound_ = nullptr;
    nextFound_ = 0;
    return *this;
  }
  ~HeatsinkGroups() = default;

  // The heatsink of that name, made if it is new.
  HeatsinkGroup& named(std::string_view name);
  // The heatsink of that name, or none.
  const HeatsinkGroup* find(std::string_view name) const;

 private:
  // A name hashed as a string or as a view of one, to find it from a record's
  // cell without making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  using ByName = std::unordered_map<std::string, HeatsinkGroup, NameHash, std::equal_to<>>;

  SafetyMargin margin_;
  // Elements keep their place when the table grows.
  ByName groups_;
  std::vector<const ByName::value_type*> namedOrder_;
  ByName::value_type* lastNamed_ = nullptr;
  mutable const ByName::value_type* lastFound_ = nullptr;
  // The place in namedOrder_ of the heatsink to be met next for the first time.
  mutable std::size_t nextFound_ = 0;
};

}  // namespace velmora::parts
