#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "column_layout.h"
#include "csv_record.h"
#include "text_encoding.h"

namespace velmora::check {

// How the cells of one file are read and its results written.
struct RowSettings {
  // "1,5" is a number too: the file is separated by ";", the French way.
  bool commaIsDecimalMark = false;
  // The decimal mark of the numbers written, the one the file uses.
  std::string_view decimalMark = ".";
  // The ambient temperature (a number text with a period) for a file without a
  // Tamb column, and for the empty cells of one.
  std::optional<std::string> tamb;
  // The encoding of the cells, to quote one in a problem.
  TextEncoding encoding = TextEncoding::Utf8;
};

// The added cells of one row, UTF-8. A row that could not be computed has the
// reason in its verdict; its other added cells are empty.
struct RowOutcome {
  bool computed = false;
  std::string verdict;
  std::string tj;
  std::string rthRadAir;  // only with a heatsink verdict
  std::string sentence;   // exactly the sentence of the calculation
  std::string problem;    // why it was not computed, with its line and column
};

// Reads the five inputs of a record strictly and computes its verdict with the
// calculation core.
RowOutcome checkRow(const CsvRecord& record, const ColumnLayout& layout,
                    const RowSettings& settings);

}  // namespace velmora::check
