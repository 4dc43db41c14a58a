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
  return std::all_of(fields().begin(), fields().end(),
                     [](const CsvField& field) { return field.text.empty() && !field.quoted; });
}

void CsvRecord::clear(std::size_t line) {
  count_ = 0;
  line_ = line;
  ending_ = LineEnding::None;
}

CsvField& CsvRecord::addField() {
  if (count_ == fields_.size()) fields_.emplace_back();
  CsvField& field = fields_[count_++];
  field.text.clear();
  field.quoted = false;
  return field;
}

}  // namespace velmora::check
