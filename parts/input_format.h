#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "csv_record.h"
#include "decimal_mark.h"
#include "text_encoding.h"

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
  // Found beforehand over the whole input (see WholeInputSurvey).
  std::optional<TextEncoding> encoding;
  // Whether a file without a Tamb column has its header found, and whether the
  // limits' columns are added, as the check lays it out.
  bool tambGiven = false;
  bool withLimits = false;
};

// The encoding of an input as its first block tells it: the one its byte-order
// mark names, or the hint, or UTF-16 from its zero bytes, or UTF-8 when the
// block is valid UTF-8, Windows-1252 when not.
struct StartEncoding {
  TextEncoding encoding = TextEncoding::Utf8;
  bool byteOrderMark = false;
  // Taken for UTF-8 from its first block alone, which the rest may belie.
  bool utf8FromItsStart = false;
  // UTF-8 without a mark whose first block is plain ASCII.
  bool plainAscii = false;
};
StartEncoding encodingOfStart(std::string_view firstBlock, const InputHints& hints,
                              bool wholeInput);

// The rest of an input's format, from its start as UTF-8 text after the
// byte-order mark: a "sep=" line, the separator (of ";", tab and ",", the one
// that cuts the first record into the most cells as CsvParser reads it, ";"
// first on a tie, "," when none does; lines above it that hold no separator, a
// title, are passed over), that record's line ending, and the decimal marks the
// numbers of the start show. Nothing when more input follows and the start does
// not hold that first record whole.
std::optional<InputFormat> formatOfStart(std::string_view start, const InputHints& hints,
                                         bool wholeInput);

// The separator of a header line, as formatOfStart chooses it.
char detectSeparator(std::string_view utf8Text);

}  // namespace velmora::parts
