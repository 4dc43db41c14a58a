#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
  // The encoding found beforehand over the whole input (see WholeInputSurvey);
  // without it, it is found from the input's first block.
  std::optional<TextEncoding> encoding;
  // What the numbers of the whole input tell of its decimal mark (see
  // WholeInputSurvey); without it, what those of its first block tell, and an
  // input whose rest tells otherwise is refused.
  std::optional<DecimalMarks> decimalMarks;
  // The margin every verdict keeps below Tjmax.
  SafetyMargin margin;
  // Whether the part's limits are added after the four columns.
  bool limits = false;
  // The heatsinks of a list with a "Radiateur commun" column, found over the
  // whole input (see WholeInputSurvey); such a list cannot be checked without.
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

// Checks a parts list fed in pieces of its bytes of any size, and hands it to
// `out` with the verdict columns added, a block of records at a time.
// Separator, "sep=" line, line ending, byte-order mark and encoding are the
// input's (see InputFormat for the mark of an ASCII input); numbers are written
// with its decimal mark. The header is found among the first rows (see
// HeaderSearch); the rows above it, and the rows whose inputs are all empty, are
// written as they are.
class PartsCheck {
 public:
  PartsCheck(CheckOptions options, ByteSink out, ProblemReport report);
  PartsCheck(const PartsCheck&) = delete;
  PartsCheck& operator=(const PartsCheck&) = delete;
  ~PartsCheck();

  // Takes the next bytes of the list.
  // Throws InputError; what was written to `out` by then is to be thrown away.
  void feed(std::string_view bytes);
  // At the end of the list; throws as feed() does.
  CheckSummary finish();

 private:
  class Rows;
  std::unique_ptr<Rows> rows_;
};

}  // namespace velmora::parts
