/*
 * Maps line endings to their text, and keeps a record's cells as end offsets into one buffer, the
 * top bit of each offset marking a quoted cell.
 */
#include "csv_record.h"

#include <algorithm>

namespace velmora::parts {

std::string_view lineEndingText(LineEnding ending) {
  switch (ending) {
    case LineEnding::Lf:
      return "\n";
    case LineEnding::CrLf:
      return "\r\n";
    case LineEnding::Cr:
      return "\r";
    case LineEnding::None:
      break;
  }
  return {};
}

bool CsvRecord::blank() const {
  // A line holding only "" has no text yet is not blank, since its cell was quoted.
  return text_.empty() && std::none_of(ends_.begin(), ends_.end(),
                                       [](std::uint32_t end) { return (end & kQuotedFlag) != 0; });
}

void CsvRecord::clear(std::size_t line) {
  text_.clear();
  ends_.clear();
  line_ = line;
  ending_ = LineEnding::None;
}

void CsvRecord::endCell(bool quoted) {
  ends_.push_back(static_cast<std::uint32_t>(text_.size()) | (quoted ? kQuotedFlag : 0));
}

}  // namespace velmora::parts
