#include "header_search.h"

#include <optional>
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

FoundHeader findHeader(CsvReader& reader, bool tambGiven, bool withLimits) {
  std::vector<CsvRecord> above;
  // The fault told when no header is found: the first record's, or that of the
  // first record that names an input.
  std::optional<HeaderError> told;
  bool toldNamesAnInput = false;
  CsvRecord record;
  while (above.size() < kHeaderSearchRows && reader.next(record)) {
    try {
      ColumnLayout layout(record, tambGiven, withLimits);
      return {std::move(above), std::move(record), std::move(layout)};
    } catch (const HeaderError& error) {
      // Every input named, one twice: this is the header, and it cannot be used.
      if (error.kind() == HeaderError::Kind::Repeated) throw HeaderError(error, record.line());
      const bool names = namesAnInput(record);
      if (!told || (names && !toldNamesAnInput)) {
        told.emplace(error, record.line());
        toldNamesAnInput = names;
      }
    }
    above.push_back(record);
  }
  if (!told) throw HeaderError("fichier vide, sans en-tête");
  throw *told;
}

}  // namespace velmora::parts
