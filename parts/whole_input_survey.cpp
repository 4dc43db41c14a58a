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

// The encoding of a whole input: the one its byte-order mark names; otherwise
// UTF-8 when all of it is valid UTF-8, Windows-1252 when not.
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

// What the numbers of a whole input tell of its decimal mark, whether it has a
// heatsink column and, in the same pass, its heatsinks: a cell whose reading the
// decimal mark decides is rare, and only then does a list need a pass of its
// own to find them.
class DecimalMarkPass final : public ListRecords {
 public:
  explicit DecimalMarkPass(const CheckOptions& options)
      : settings_(settingsOf(options, DecimalMarks{}, decimalMark_)),
        heatsinks_(options.margin),
        reader_(hintsOf(options), *this) {}

  ListReader& reader() { return reader_; }

  void header(const InputFormat& format, const FoundHeader& found) override {
    separator_ = format.separator;
    layout_.emplace(found.layout);
    heatsinkColumn_ = layout_->heatsinkColumn().has_value();
  }

  void row(const CsvRecord& record, std::size_t row) override {
    countDecimalMarks(record, *layout_, count_);
    if (heatsinksSure_ && heatsinkColumn_) {
      heatsinksSure_ = addToHeatsink(heatsinks_, record, row, *layout_, settings_);
    }
  }

  DecimalMarks marks() const { return count_.marks(usualDecimalMark(separator_)); }
  bool heatsinkColumn() const { return heatsinkColumn_; }
  // Its heatsinks, read before its decimal mark was known: none when the
  // reading of one of their rows depends on that mark.
  std::optional<HeatsinkGroups> takeHeatsinks() {
    if (!heatsinksSure_) return std::nullopt;
    return std::move(heatsinks_);
  }

 private:
  std::array<char, 1> decimalMark_{};
  RowSettings settings_;
  char separator_ = ',';
  std::optional<ColumnLayout> layout_;
  bool heatsinkColumn_ = false;
  DecimalMarkCount count_;
  HeatsinkGroups heatsinks_;
  bool heatsinksSure_ = true;
  ListReader reader_;
};

// The heatsinks the rows of a whole input share, each row read as the check
// reads it, with the decimal mark found over the whole input.
class HeatsinkPass final : public ListRecords {
 public:
  explicit HeatsinkPass(const CheckOptions& options)
      : settings_(settingsOf(options, options.decimalMarks.value_or(DecimalMarks{}), decimalMark_)),
        heatsinks_(options.margin),
        reader_(hintsOf(options), *this) {}

  ListReader& reader() { return reader_; }

  void header(const InputFormat& /*format*/, const FoundHeader& found) override {
    layout_.emplace(found.layout);
  }
  void row(const CsvRecord& record, std::size_t row) override {
    addToHeatsink(heatsinks_, record, row, *layout_, settings_);
  }
  HeatsinkGroups takeHeatsinks() { return std::move(heatsinks_); }

 private:
  std::array<char, 1> decimalMark_{};
  RowSettings settings_;
  std::optional<ColumnLayout> layout_;
  HeatsinkGroups heatsinks_;
  ListReader reader_;
};

// Feeds a pass's reader; false once the input cannot be read as a list, which
// the check then tells.
bool feedReader(ListReader& reader, std::string_view bytes) {
  try {
    reader.feed(bytes);
    return true;
  } catch (const CsvFormatError&) {
    return false;
  } catch (const HeaderError&) {
    return false;
  }
}

bool finishReader(ListReader& reader) {
  try {
    reader.finish();
    return true;
  } catch (const CsvFormatError&) {
    return false;
  } catch (const HeaderError&) {
    return false;
  }
}

}  // namespace

// The passes, one after the other: the encoding, then the decimal mark (and
// mostly the heatsinks), then, where the decimal mark decides how a heatsink's
// row reads, the heatsinks.
class WholeInputSurvey::Passes {
 public:
  explicit Passes(const CheckOptions& options) : options_(options) {}

  bool wantsPass() const { return encoding_ || decimalMarks_ || heatsinks_; }

  bool feed(std::string_view bytes) {
    if (!readable_) return false;
    if (encoding_) return encoding_->feed(bytes);
    if (decimalMarks_) return readable_ = feedReader(decimalMarks_->reader(), bytes);
    if (heatsinks_) return readable_ = feedReader(heatsinks_->reader(), bytes);
    return false;
  }

  void endOfPass() {
    if (encoding_) {
      options_.encoding = encoding_->end();
      encoding_.reset();
      decimalMarks_.emplace(options_);
    } else if (decimalMarks_) {
      endDecimalMarkPass();
    } else if (heatsinks_) {
      readable_ = readable_ && finishReader(heatsinks_->reader());
      // An input that cannot be read whole has the check tell why.
      options_.heatsinks =
          readable_ ? heatsinks_->takeHeatsinks() : HeatsinkGroups(options_.margin);
      heatsinks_.reset();
    }
    readable_ = true;
  }

  void findingsInto(CheckOptions& options) {
    options.encoding = options_.encoding;
    if (marksFound_) options.decimalMarks = options_.decimalMarks;
    if (options_.heatsinks) options.heatsinks = std::move(options_.heatsinks);
  }

 private:
  void endDecimalMarkPass() {
    readable_ = readable_ && finishReader(decimalMarks_->reader());
    marksFound_ = true;
    if (readable_) options_.decimalMarks = decimalMarks_->marks();
    const bool heatsinkColumn = decimalMarks_->heatsinkColumn();
    std::optional<HeatsinkGroups> heatsinks =
        readable_ ? decimalMarks_->takeHeatsinks() : HeatsinkGroups(options_.margin);
    decimalMarks_.reset();
    if (!heatsinkColumn) return;
    if (heatsinks) {
      options_.heatsinks = std::move(heatsinks);
    } else {
      heatsinks_.emplace(options_);
    }
  }

  CheckOptions options_;
  std::optional<EncodingPass> encoding_{std::in_place};
  std::optional<DecimalMarkPass> decimalMarks_;
  std::optional<HeatsinkPass> heatsinks_;
  bool readable_ = true;
  bool marksFound_ = false;
};

WholeInputSurvey::WholeInputSurvey(const CheckOptions& options)
    : passes_(std::make_unique<Passes>(options)) {}

WholeInputSurvey::~WholeInputSurvey() = default;

bool WholeInputSurvey::wantsPass() const { return passes_->wantsPass(); }
bool WholeInputSurvey::feed(std::string_view bytes) { return passes_->feed(bytes); }
void WholeInputSurvey::endOfPass() { passes_->endOfPass(); }
void WholeInputSurvey::findingsInto(CheckOptions& options) { passes_->findingsInto(options); }

}  // namespace velmora::parts
