#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>

#include "csv_record.h"

namespace velmora::parts {

// A file that is not CSV text: a quote left open, text after a closing quote, a
// NUL character (a binary file), or a record beyond CsvRecord::kMaximumSize.
class CsvFormatError : public std::runtime_error {
 public:
  // A quote left open is the one fault that more input could mend.
  enum class Kind { OpenQuote, Other };
  CsvFormatError(std::size_t line, const std::string& message, Kind kind = Kind::Other)
      : std::runtime_error(message), line_(line), kind_(kind) {}
  std::size_t line() const noexcept { return line_; }
  Kind kind() const noexcept { return kind_; }

 private:
  std::size_t line_;
  Kind kind_;
};

// Reads CSV records (RFC 4180) one at a time from a stream, holding one block of
// the input and one record, whatever the length of the file.
// A quoted cell may hold separators, doubled quotes and line breaks, kept as they
// are; a quote inside an unquoted cell is an ordinary character, as spreadsheets
// read it: a quote opens a quoted cell only at the cell's start. A record ends at
// LF, CR LF or a lone CR.
class CsvReader {
 public:
  // `prefix` is the start of the input, already taken from the stream;
  // `firstLine` the file's line the input starts on.
  CsvReader(std::istream& in, char separator, std::string prefix = {}, std::size_t firstLine = 1);

  // Reads the next record; false at the end of the input.
  // Throws CsvFormatError when the input is not CSV.
  bool next(CsvRecord& record);

 private:
  bool fill();
  void readQuoted(CsvRecord& record, std::size_t openedOnLine);
  void readUnquoted(CsvRecord& record);
  void checkSize(const CsvRecord& record) const;
  // Ends the record at a line ending or at the end of the input; false at a separator.
  bool endOfField(CsvRecord& record);

  std::istream& in_;
  char separator_;
  // By byte: whether it ends an unquoted cell (the separator, a line ending, or
  // a NUL, which no text holds).
  std::array<bool, 256> endsCell_{};
  std::string buffer_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
};

}  // namespace velmora::parts
