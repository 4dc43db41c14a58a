#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "csv_parser.h"
#include "csv_record.h"
#include "header_search.h"
#include "input_format.h"
#include "text_encoding.h"

namespace velmora::parts {

// What a ListReader finds, in the order of the input.
class ListRecords {
 public:
  // The input's format and its header, with the rows above it, before any row.
  virtual void header(const InputFormat& format, const FoundHeader& found) = 0;
  // A record after the header, with its row as a spreadsheet numbers rows.
  virtual void row(const CsvRecord& record, std::size_t row) = 0;

 protected:
  ~ListRecords() = default;
};

// Reads a parts list from pieces of its bytes of any size, as they come: finds
// its format from its start (see encodingOfStart and formatOfStart), turns it
// into UTF-8, reads its records, finds its header, and hands them on. It holds
// the start of the input until its format is known, then one piece and one
// record, whatever the length of the file.
class ListReader {
 public:
  ListReader(const InputHints& hints, ListRecords& records);

  // Takes the next bytes of the input.
  // Throws CsvFormatError when it is not CSV and HeaderError when its header
  // cannot be used, or is not among its first rows.
  void feed(std::string_view bytes);
  // At the end of the input; throws as feed() does, and HeaderError when no
  // header was found.
  void finish();

  // Whether an input taken for UTF-8 from its first block turned out to be
  // something else further on; known once it has been read to its end.
  bool utf8OnlyAtItsStart() const {
    return encoding_ && encoding_->utf8FromItsStart && !validator_.validAtEnd();
  }

 private:
  // Takes what is held of the start until the format is known.
  void readStart(bool inputEnded);
  // Reads the start, then what is held after it, once the format is known.
  void startRecords();
  // Decodes a piece of the input after its start, and reads it.
  void readText(std::string_view bytes);
  void parse(std::string_view text);
  void take(const CsvRecord& record);

  InputHints hints_;
  ListRecords& records_;
  // The bytes held while the format is not known, and how many of the input's
  // first bytes its start is to be read from.
  std::string held_;
  std::size_t startBytes_;
  std::size_t startTaken_ = 0;
  std::optional<StartEncoding> encoding_;
  // Whether the start was read from the whole input, its decoder finished.
  bool startWasWholeInput_ = false;
  std::optional<TextDecoder> decoder_;
  Utf8Validator validator_;
  std::string start_;  // the start as UTF-8
  std::optional<InputFormat> format_;
  std::optional<CsvParser> parser_;
  std::string text_;  // a decoded piece
  CsvRecord record_;
  HeaderSearch search_;
  bool headerFound_ = false;
  std::size_t row_ = 0;
};

}  // namespace velmora::parts
