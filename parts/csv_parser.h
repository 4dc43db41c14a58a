#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Reads CSV records (RFC 4180) from pieces of input of any size, as they come:
// a piece may end anywhere, inside a quote or between the CR and the LF of a
// line ending. It holds one record, whatever the length of the file.
// A quoted cell may hold separators, doubled quotes and line breaks, kept as they
// are; a quote inside an unquoted cell is an ordinary character, as spreadsheets
// read it: a quote opens a quoted cell only at the cell's start. A record ends at
// LF, CR LF or a lone CR.
class CsvParser {
 public:
  // `firstLine` is the file's line the input starts on.
  explicit CsvParser(char separator, std::size_t firstLine = 1);

  // Reads from the start of `input` into `record`, taking off what it read;
  // true once the record is whole, false when `input` ran out before.
  // Throws CsvFormatError when the input is not CSV.
  bool parse(std::string_view& input, CsvRecord& record);

  // At the end of the input: true when it ends a record, now in `record`.
  // Throws CsvFormatError on a quote left open.
  bool finish(CsvRecord& record);

 private:
  enum class State {
    BetweenRecords,
    CellStart,
    Unquoted,
    Quoted,
    QuotedQuote,  // a quote inside a quoted cell: doubled, or the cell's end
    QuotedCr,     // a CR inside a quoted cell, a line of its own unless LF follows
    AfterQuoted,  // the cell's closing quote
    AfterCr,      // a CR ended the record, which LF may follow
  };

  void scanUnquoted(std::string_view& input, CsvRecord& record);
  void scanQuoted(std::string_view& input, CsvRecord& record);
  // Ends the cell at the byte `c` that follows it, and the record at a line
  // ending: true when the record is whole (after a CR, the next byte says).
  bool endOfField(char c, bool quoted, CsvRecord& record);
  void checkSize(const CsvRecord& record) const;

  char separator_;
  // By byte: whether it ends an unquoted cell (the separator, a line ending, or
  // a NUL, which no text holds).
  std::array<bool, 256> endsCell_{};
  State state_ = State::BetweenRecords;
  std::size_t line_;
  std::size_t quoteOpenedOnLine_ = 0;
};

}  // namespace velmora::parts
