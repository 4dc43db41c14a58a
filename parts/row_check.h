#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "column_layout.h"
#include "csv_record.h"
#include "decimal_mark.h"
#include "heatsink_groups.h"
#include "safety_margin.h"
#include "shared_heatsink.h"
#include "thermal_decision.h"

namespace velmora::parts {

// How the cells of one file are read and its results written.
struct RowSettings {
  // The decimal mark of the numbers written, the one the file uses.
  std::string_view decimalMark = ".";
  // What the file's numbers tell of its decimal mark, to read a cell such as "1,250".
  DecimalMarks marks;
  // The ambient temperature for a file without a Tamb column, and for the empty
  // cells of one.
  std::optional<double> tamb;
  // The margin kept below Tjmax by every verdict.
  SafetyMargin margin;
  // Whether the part's limits are written.
  bool limits = false;
};

// The added cells of one row, UTF-8. A row that could not be computed has the
// reason in its verdict; its other added cells are empty.
struct RowOutcome {
  bool computed = false;
  // The calculation's verdict, once computed.
  VerdictKind kind = VerdictKind::None;
  std::string verdict;
  std::string tj;
  std::string rthRadAir;  // only with a heatsink verdict
  std::string sentence;   // exactly the sentence of the calculation
  // The part's limits, when asked for and finite, in the order of their columns.
  std::array<std::string, kLimitCount> limits;
  std::string problem;  // why it was not computed, with its row and column
  // Whether a cell was read, or refused, as the file's decimal mark says.
  bool readWithFileMark = false;
  // The five numbers, once read.
  std::optional<ThermalInputs> inputs;
};

// Reads the five inputs of a UTF-8 record strictly and computes its verdict with
// the calculation core. `row` is the record's row as a spreadsheet numbers it,
// the header being row 1; a problem names the file's line too where the two
// differ (a cell above holds a line break).
// Whether the record's five input cells are all empty: a section's title, a
// signature line, no part.
bool inputsAllEmpty(const CsvRecord& record, const ColumnLayout& layout);

// Counts the decimal marks the record's numbers show, in every column but the
// program's own, those of the inputs with their unit.
void countDecimalMarks(const CsvRecord& record, const ColumnLayout& layout,
                       DecimalMarkCount& count);

RowOutcome checkRow(const CsvRecord& record, std::size_t row, const ColumnLayout& layout,
                    const RowSettings& settings);

// The five numbers of a record as checkRow reads them.
struct RowInputs {
  std::optional<ThermalInputs> inputs;  // none when a cell cannot be read
  RowOutcome failure;                   // then, why, as checkRow tells it
  bool readWithFileMark = false;
};
RowInputs readRowInputs(const CsvRecord& record, std::size_t row, const ColumnLayout& layout,
                        const RowSettings& settings);

// The name of the heatsink a record's part shares, without the blanks around it;
// empty when it is alone.
std::string_view heatsinkName(const CsvRecord& record, const ColumnLayout& layout);

// The outcome of a row whose part is on the heatsink `name` with the parts of
// `group`, from its outcome alone: the heatsink's verdict and value, as the
// core's SharedHeatsink gives them. Refused, with a French message naming the
// heatsink, when another of its rows cannot be computed, when the heatsink
// cannot be sized (parts in different ambients, a negative power...), or when
// another of its parts cannot be kept cool even by a perfect heatsink (that
// part's own verdict being "Impossible"). A heatsink of one row, or one that
// none of its parts needs (none above Tjmax - margin in free air), leaves each
// row as it is alone.
// `last` keeps the verdict and texts of the heatsink of the row before, so
// that the rows of one heatsink, which mostly follow each other, have them
// written once.
struct HeatsinkTexts {
  const HeatsinkGroup* group = nullptr;
  SharedHeatsinkVerdict verdict;
  std::string sentence;
  std::string value;
};
RowOutcome sharedHeatsinkRow(RowOutcome alone, const CsvRecord& record, std::size_t row,
                             std::string_view name, const HeatsinkGroup& group,
                             const RowSettings& settings, HeatsinkTexts& last);

}  // namespace velmora::parts
