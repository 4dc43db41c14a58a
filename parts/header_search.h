#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "column_layout.h"
#include "csv_record.h"

namespace velmora::parts {

// How many rows the header is looked for among: a title, a subtitle, a header
// on two levels and a few blank rows.
inline constexpr std::size_t kHeaderSearchRows = 20;

// The header of a parts list and the rows above it (a title, the upper level of
// a header on two levels), which are kept as they are.
struct FoundHeader {
  std::vector<CsvRecord> above;
  CsvRecord header;
  ColumnLayout layout;
};

// Looks for the header among the records it is given one at a time: the first,
// among the first kHeaderSearchRows, whose cells name every input (Tamb only
// when `tambGiven` is false), laid out with the limits' columns or not as
// `withLimits` says.
class HeaderSearch {
 public:
  HeaderSearch(bool tambGiven, bool withLimits) : tambGiven_(tambGiven), withLimits_(withLimits) {}

  // Takes the next record: true when it is the header, which found() then holds.
  // Throws HeaderError when it names every input, one twice, and when it is the
  // last record looked at.
  bool take(const CsvRecord& record);
  // The header, once take() has found it.
  const FoundHeader& found() const { return *found_; }
  // At the end of an input whose header was not found: throws HeaderError, with
  // the line of the first record that names an input (of the first record when
  // none does).
  [[noreturn]] void endOfInput() const;

 private:
  bool tambGiven_;
  bool withLimits_;
  std::vector<CsvRecord> above_;
  std::optional<HeaderError> told_;
  bool toldNamesAnInput_ = false;
  std::optional<FoundHeader> found_;
};

}  // namespace velmora::parts
