#pragma once

#include <istream>
#include <optional>
#include <string>

#include "csv_record.h"
#include "text_encoding.h"
#include "text_streams.h"

namespace velmora::check {

// What the start of an input tells about the whole of it.
struct InputFormat {
  TextEncoding encoding = TextEncoding::Utf8;
  bool byteOrderMark = false;
  // A first line "sep=;" (or "sep=," or "sep=" and a tab), as the file writes it
  // with its line ending, naming the separator chosen on the command line if
  // one was; empty when there is none.
  std::string separatorLine;
  char separator = ',';
  // The header's line ending, which every line of the output takes.
  LineEnding lineEnding = LineEnding::None;
  // The decimal mark of the numbers in the input columns.
  char decimalMark = '.';
};

// What is already known of an input before its start is read.
struct InputHints {
  std::optional<char> separator;
  // Found beforehand over the whole input: UTF-8 or Windows-1252.
  std::optional<TextEncoding> encoding;
};

// An input read as UTF-8 text. Its start, at least one block and the whole header
// record, is inspected once: byte-order mark, encoding (from the mark, or the
// hint, or whether the first block is valid UTF-8), a "sep=" line, the separator
// (of ";", tab and ",", the one that cuts the header into the most cells as
// CsvReader reads it, ";" first on a tie, "," when none does), the header's line
// ending, and the decimal mark of the first input number that has one (a comma
// in a file separated by ";" and a period in others when none has).
class InputText {
 public:
  InputText(std::istream& in, const InputHints& hints);
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;

  const InputFormat& format() const noexcept { return format_; }
  // The text after the "sep=" line: what was read of it, then the stream of the rest.
  std::string takeStart() { return std::move(start_); }
  std::istream& rest() { return decoding_ || watching_ ? passedOn_ : source_; }
  // Whether an input taken for UTF-8 from its first block turned out to be
  // something else further on; known once it has been read to its end.
  bool utf8OnlyAtItsStart() const { return watching_ && !watching_->validAtEnd(); }

 private:
  void readHeaderWhole(bool separatorKnown);
  void findDecimalMark();

  std::istream& source_;
  std::optional<DecodingStreamBuffer> decoding_;
  std::optional<Utf8WatchingStreamBuffer> watching_;
  std::istream passedOn_{nullptr};
  std::string start_;
  InputFormat format_;
};

// The separator of a header line, as InputText chooses it.
char detectSeparator(std::string_view utf8Text);

}  // namespace velmora::check
