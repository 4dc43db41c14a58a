#pragma once

#include <cstddef>
#include <vector>

#include "column_layout.h"
#include "csv_reader.h"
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

// Reads records until the header: the first, among the first kHeaderSearchRows,
// whose cells name every input (Tamb only when `tambGiven` is false), laid out
// with the limits' columns or not as `withLimits` says.
// Throws HeaderError, with the line of the first record that names an input
// (of the first record when none does), when none names them all, and
// CsvFormatError.
FoundHeader findHeader(CsvReader& reader, bool tambGiven, bool withLimits);

}  // namespace velmora::parts
