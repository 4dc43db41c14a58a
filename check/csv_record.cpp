/*
 * Holds the small out-of-line parts of CsvRecord: the text of a line ending, the blank test and
 * the resetting and closing of cells, which record each cell's end offset together with whether it
 * was quoted.
 */
#include "csv_record.h"

#include <algorithm>

namespace velmora::check {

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
  // A quoted empty cell makes the line not blank.
  return text_.empty() &&
         std::ranges::none_of(ends_, [](std::uint32_t end) { return (end & quotedFlag) != 0; });
}

void CsvRecord::clear(std::size_t line) {
  text_.clear();
  ends_.clear();
  line_ = line;
  ending_ = LineEnding::None;
}

void CsvRecord::endCell(bool quoted) {
  // The cell's end offset and the quoted flag share one 32-bit word.
  ends_.push_back(static_cast<std::uint32_t>(text_.size()) | (quoted ? quotedFlag : 0));
}

}  // namespace velmora::check
