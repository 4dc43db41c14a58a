#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "csv_parser.h"
#include "csv_record.h"

namespace velmora::parts {

// Reads CSV records one at a time from a stream, as CsvParser reads them,
// holding one block of the input and one record, whatever the length of the file.
class CsvReader {
 public:
  // `prefix` is the start of the input, already taken from the stream;
  // `firstLine` the file's line the input starts on.
  CsvReader(std::istream& in, char separator, std::string prefix = {}, std::size_t firstLine = 1);

  // Reads the next record; false at the end of the input.
  // Throws CsvFormatError when the input is not CSV.
  bool next(CsvRecord& record);

 private:
  std::istream& in_;
  CsvParser parser_;
  std::string block_;
  std::string_view rest_;
};

}  // namespace velmora::parts
