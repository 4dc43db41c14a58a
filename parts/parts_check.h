#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "byte_sink.h"
#include "decimal_mark.h"
#include "heatsink_groups.h"
#include "safety_margin.h"
#include "text_encoding.h"

namespace velmora::parts {

struct CheckOptions {
  // The separator to use instead of the one the input names or the header shows.
  std::optional<char> separator;
  // The ambient temperature, for a file without a Tamb column and for the empty
  // cells of one.
  std::optional<double> tamb;
  // The encoding found beforehand over the whole input (see detectEncoding);
  // without it, it is found from the input's first block.
  std::optional<TextEncoding> encoding;
  // What the numbers of the whole input tell of its decimal mark (see
  // findOverWholeInput); without it, what those of its first block tell, and an
  // input whose rest tells otherwise is refused.
  std::optional<DecimalMarks> decimalMarks;
  // The margin every verdict keeps below Tjmax.
  SafetyMargin margin;
  // Whether the part's limits are added after the four columns.
  bool limits = false;
  // The heatsinks of a list with a "Radiateur commun" column, found over the
  // whole input (see findOverWholeInput); such a list cannot be checked without.
  std::optional<HeatsinkGroups> heatsinks;
};

struct CheckSummary {
  // rows of components: blank lines, rows above the header and rows whose inputs
  // are all empty not counted
  std::size_t rows = 0;
  std::size_t computed = 0;  // rows whose calculation was made
  std::size_t failed = 0;    // rows that say why it was not
  // The encoding the output is written in, which is the input's.
  TextEncoding encoding = TextEncoding::Utf8;
};

// An input that cannot be used at all: no header with the required columns, or
// not CSV text. The message is French and UTF-8; the line is the file's, 0 when
// none applies.
class InputError : public std::runtime_error {
 public:
  InputError(std::size_t line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  std::size_t line() const noexcept { return line_; }

 private:
  std::size_t line_;
};

// Told, in French and UTF-8, why a row was not computed, with its row and column.
using ProblemReport = std::function<void(std::string_view)>;

// Reads a parts list from `in` and hands it to `out` with the verdict columns
// added, one block of records at a time. Separator, "sep=" line, line ending, byte-order
// mark and encoding are the input's (see InputFormat for the mark of an ASCII
// input); numbers are written with its decimal mark. The header is found among
// the first rows (see findHeader); the rows above it, and the rows whose inputs
// are all empty, are written as they are.
// Throws InputError; what was written to `out` by then is to be thrown away.
CheckSummary checkParts(std::istream& in, const ByteSink& out, const CheckOptions& options,
                        const ProblemReport& report);

// The encoding of a whole input: the one its byte-order mark names; otherwise
// UTF-8 when all of it is valid UTF-8 (plain ASCII included), Windows-1252 when
// not.
TextEncoding detectEncoding(std::istream& in);

// Finds over a whole input, from where it stands, its encoding, what its numbers
// tell of its decimal mark and, with a "Radiateur commun" column, its heatsinks,
// into `options`, and puts it back where it stood. An input that cannot be put back, a pipe, is
// left as it is; a read that fails leaves the stream bad.
void findOverWholeInput(std::istream& in, CheckOptions& options);

}  // namespace velmora::parts
