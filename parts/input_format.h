#pragma once

#include <istream>
#include <optional>
#include <string>

#include "csv_record.h"
#include "decimal_mark.h"
#include "text_encoding.h"
#include "text_streams.h"

namespace velmora::parts {

// What the start of an input tells about the whole of it.
struct InputFormat {
  TextEncoding encoding = TextEncoding::Utf8;
  // The input starts with a byte-order mark, and the output with one. A UTF-8
  // input whose first block is plain ASCII (as French Excel saves a list)
  // gets one too, without a "sep=" line: its added accents then read right in
  // Excel, which takes a text without one for Windows-1252, and in LibreOffice.
  // Excel reads a "sep=" line only where no mark precedes it.
  bool byteOrderMark = false;
  // A first line "sep=;" (or "sep=," or "sep=" and a tab), as the file writes it
  // with its line ending, naming the separator chosen on the command line if
  // one was; empty when there is none.
  std::string separatorLine;
  char separator = ',';
  // The header's line ending, which every line of the output takes.
  LineEnding lineEnding = LineEnding::None;
  // What the numbers of the start tell of the decimal mark, in every column.
  DecimalMarks marks;
};

// What is already known of an input before its start is read.
struct InputHints {
  std::optional<char> separator;
  // Found beforehand over the whole input (see detectEncoding).
  std::optional<TextEncoding> encoding;
  // Whether a file without a Tamb column has its header found, and whether the
  // limits' columns are added, as the check lays it out.
  bool tambGiven = false;
  bool withLimits = false;
};

// An input read as UTF-8 text. Its start, at least one block and the whole first
// record, is inspected once: byte-order mark, encoding (from the mark, or the
// hint, or UTF-16 from its zero bytes, or whether the first block is valid
// UTF-8), a "sep=" line, the separator (of ";", tab and ",", the one that cuts
// the first record into the most cells as CsvReader reads it, ";" first on a
// tie, "," when none does; lines above it that hold no separator, a title, are
// passed over), that record's line ending, and the decimal marks the numbers of
// the start show.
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
  void countDecimalMarks(const InputHints& hints);

  std::istream& source_;
  std::optional<DecodingStreamBuffer> decoding_;
  std::optional<Utf8WatchingStreamBuffer> watching_;
  std::istream passedOn_{nullptr};
  std::string start_;
  InputFormat format_;
};

// The separator of a header line, as InputText chooses it.
char detectSeparator(std::string_view utf8Text);

}  // namespace velmora::parts
