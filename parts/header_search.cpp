#include "header_search.h"

#include <utility>

namespace velmora::parts {
namespace {

bool namesAnInput(const CsvRecord& record) {
  for (std::size_t column = 0; column < record.size(); ++column) {
    if (quantityNamed(record.text(column))) return true;
  }
  return false;
}

}  // namespace

bool HeaderSearch::take(const CsvRecord& record) {
  try {
    ColumnLayout layout(record, tambGiven_, withLimits_);
    found_.emplace(FoundHeader{std::move(above_), record, std::move(layout)});
    return true;
  } catch (const HeaderError& error) {
    // Every input named, one twice: this is the header, and it cannot be used.
    if (error.kind() == HeaderError::Kind::Repeated) throw HeaderError(error, record.line());
    const bool names = namesAnInput(record);
    // The fault told when no header is found: the first record's, or that of the
    // first record that names an input.
    if (!told_ || (names && !toldNamesAnInput_)) {
      told_.emplace(error, record.line());
      toldNamesAnInput_ = names;
    }
  }
  above_.push_back(record);
  if (above_.size() == kHeaderSearchRows) endOfInput();
  return false;
}

void HeaderSearch::endOfInput() const {
  if (!told_) throw HeaderError("fichier vide, sans en-tête");
  throw *told_;
}

}  // namespace velmora::parts
