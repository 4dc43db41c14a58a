#include "whole_input_survey.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "block_size.h"
#include "check_settings.h"
#include "column_layout.h"
#include "csv_parser.h"
#include "list_reader.h"
#include "row_check.h"

namespace velmora::parts {
namespace {

// Whether a part's own calculation can be made, as checkRow makes it.
bool computesAlone(const ThermalInputs& inputs, SafetyMargin margin) {
  try {
    calculateFiguresWithMargin(inputs, margin);
    return true;
  } catch (const CalculationError&) {
    return false;
  }
}

// Adds a record's part to the heatsink it shares, if any, read as the check
// reads it with `settings`; false when that reading depends on the file's
// decimal mark (a cell such as "1,250"), which the settings may not know yet.
bool addToHeatsink(HeatsinkGroups& groups, const CsvRecord& record, std::size_t row,
                   const ColumnLayout& layout, const RowSettings& settings) {
  const std::string_view name = heatsinkName(record, layout);
  if (name.empty() || record.blank() || inputsAllEmpty(record, layout)) return true;
  const RowInputs read = readRowInputs(record, row, layout, settings);
  HeatsinkGroup& group = groups.named(name);
  if (read.inputs && computesAlone(*read.inputs, settings.margin)) {
    group.addPart(row, *read.inputs);
  } else {
    group.addUnreadable(row);
  }
  return !read.readWithFileMark;
}

// The encoding of a whole input: the one its byte-order mark names, or UTF-16
// when its first block's zero bytes show it; otherwise UTF-8 when all of it is
// valid UTF-8, Windows-1252 when not.
class EncodingPass {
 public:
  bool feed(std::string_view bytes) {
    if (!startLookedAt_) {
      const std::size_t taken = std::min(kBlockSize - firstBlock_.size(), bytes.size());
      firstBlock_.append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
      if (firstBlock_.size() < kBlockSize) return true;
      if (lookAtStart()) return false;
    }
    validator_.feed(bytes);
    return validator_.validSoFar();
  }

  TextEncoding end() {
    if (!startLookedAt_) lookAtStart();
    if (found_) return *found_;
    return validator_.validAtEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  }

 private:
  // True when the start alone tells the encoding.
  bool lookAtStart() {
    startLookedAt_ = true;
    found_ = encodingOfByteOrderMark(firstBlock_);
    if (!found_) found_ = utf16ByItsZeros(firstBlock_);
    validator_.feed(firstBlock_);
    firstBlock_ = {};
    return found_.has_value();
  }

  std::string firstBlock_;
  bool startLookedAt_ = false;
  std::optional<TextEncoding> found_;
  Utf8Validator validator_;
};

// A pass over the rows of a whole input: what its numbers tell of its decimal
// mark, whether it has a heatsink column, and its heatsinks, each row read as
// the check reads it with the decimal mark the options know, if any. A first
// pass does not know it yet: a cell whose reading that mark decides is rare,
// and only then does a list need a second pass, with the mark, to find them.
class RowsPass final : public ListRecords {
 public:
  explicit RowsPass(const CheckOptions& options)
      : marksKnown_(options.decimalMarks.has_value()),
        settings_(settingsOf(options, options.decimalMarks.value_or(DecimalMarks{}), decimalMark_)),
        heatsinks_(options.margin),
        reader_(hintsOf(options), *this) {}

  bool marksKnown() const { return marksKnown_; }
  DecimalMarks marks() const { return count_.marks(usualDecimalMark(separator_)); }
  bool heatsinkColumn() const { return layout_ && layout_->heatsinkColumn().has_value(); }
  // None when the reading of one of their rows depends on a mark not known.
  std::optional<HeatsinkGroups> takeHeatsinks() {
    if (!heatsinksSure_) return std::nullopt;
    return std::move(heatsinks_);
  }

  // Feeds the reader, or ends its input: false once the input cannot be read
  // as a list, which the check then tells.
  bool feed(std::string_view bytes) {
    return readsAsAList([&] { reader_.feed(bytes); });
  }
  bool finish() {
    return readsAsAList([&] { reader_.finish(); });
  }

  void header(const InputFormat& format, const FoundHeader& found) override {
    separator_ = format.separator;
    layout_.emplace(found.layout);
  }

  void row(const CsvRecord& record, std::size_t row) override {
    countDecimalMarks(record, *layout_, count_);
    if (heatsinksSure_ && heatsinkColumn()) {
      heatsinksSure_ = addToHeatsink(heatsinks_, record, row, *layout_, settings_) || marksKnown_;
    }
  }

 private:
  template <typename Read>
  static bool readsAsAList(Read&& read) {
    try {
      read();
      return true;
    } catch (const CsvFormatError&) {
      return false;
    } catch (const HeaderError&) {
      return false;
    }
  }

  bool marksKnown_;
  std::array<char, 1> decimalMark_{};
  RowSettings settings_;
  char separator_ = ',';
  std::optional<ColumnLayout> layout_;
  DecimalMarkCount count_;
  HeatsinkGroups heatsinks_;
  bool heatsinksSure_ = true;
  ListReader reader_;
};

}  // namespace

// The passes, one after the other: the encoding, then the rows (the decimal
// mark and mostly the heatsinks), then, where the decimal mark decides how a
// heatsink's row reads, the rows again.
class WholeInputSurvey::Passes {
 public:
  explicit Passes(const CheckOptions& options) : options_(options) {}

  bool wantsPass() const { return encoding_ || rows_; }

  bool feed(std::string_view bytes) {
    if (encoding_) return encoding_->feed(bytes);
    return rowsReadable_ = rowsReadable_ && rows_ && rows_->feed(bytes);
  }

  void endOfPass() {
    if (encoding_) {
      options_.encoding = encoding_->end();
      encoding_.reset();
      rows_.emplace(options_);
    } else if (rows_) {
      endRowsPass(rowsReadable_ && rows_->finish());
    }
    rowsReadable_ = true;
  }

  // What a pass did not find stays as the options had it.
  void findingsInto(CheckOptions& options) {
    options.encoding = options_.encoding;
    options.decimalMarks = options_.decimalMarks;
    options.heatsinks = std::move(options_.heatsinks);
  }

 private:
  void endRowsPass(bool readable) {
    // An input that cannot be read as a list is refused by the check, which
    // reads it as this pass does, whatever its decimal mark.
    if (!rows_->marksKnown()) options_.decimalMarks = rows_->marks();
    const bool heatsinkColumn = rows_->heatsinkColumn();
    // An input that cannot be read whole has the check tell why.
    std::optional<HeatsinkGroups> heatsinks =
        readable ? rows_->takeHeatsinks() : HeatsinkGroups(options_.margin);
    rows_.reset();
    if (!heatsinkColumn) return;
    if (heatsinks) {
      options_.heatsinks = std::move(heatsinks);
    } else {
      rows_.emplace(options_);
    }
  }

  CheckOptions options_;
  std::optional<EncodingPass> encoding_{std::in_place};
  std::optional<RowsPass> rows_;
  bool rowsReadable_ = true;
};

WholeInputSurvey::WholeInputSurvey(const CheckOptions& options)
    : passes_(std::make_unique<Passes>(options)) {}

WholeInputSurvey::~WholeInputSurvey() = default;

bool WholeInputSurvey::wantsPass() const { return passes_->wantsPass(); }
bool WholeInputSurvey::feed(std::string_view bytes) { return passes_->feed(bytes); }
void WholeInputSurvey::endOfPass() { passes_->endOfPass(); }
void WholeInputSurvey::findingsInto(CheckOptions& options) { passes_->findingsInto(options); }

}  // namespace velmora::parts
