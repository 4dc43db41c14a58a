#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>

#include "csv_record.h"

namespace velmora::check {

// A file that is not CSV: a quote left open, or text after a closing quote.
class CsvFormatError : public std::runtime_error {
 public:
  CsvFormatError(std::size_t line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  std::size_t line() const noexcept { return line_; }

 private:
  std::size_t line_;
};

// Reads CSV records (RFC 4180) one at a time from a stream, holding one block of
// the input and one record, whatever the length of the file.
// A quoted cell may hold separators, doubled quotes and line breaks, kept as they
// are; a quote inside an unquoted cell is an ordinary character, as spreadsheets
// read it. A record ends at LF, CR LF or a lone CR.
class CsvReader {
 public:
  // `prefix` is the start of the input, already taken from the stream.
  CsvReader(std::istream& in, char separator, std::string prefix = {});

  // Reads the next record; false at the end of the input.
  // Throws CsvFormatError when the input is not CSV.
  bool next(CsvRecord& record);

 private:
  bool fill();
  void readQuoted(CsvField& field, std::size_t openedOnLine);
  // Ends the record at a line ending or at the end of the input; false at a separator.
  bool endOfField(CsvRecord& record);

  std::istream& in_;
  char separator_;
  // By byte: whether it ends an unquoted cell (the separator or a line ending).
  std::array<bool, 256> endsCell_{};
  std::string buffer_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
};

}  // namespace velmora::check
