#include "parts_check.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check_settings.h"
#include "column_layout.h"
#include "csv_parser.h"
#include "csv_writer.h"
#include "header_search.h"
#include "input_format.h"
#include "list_reader.h"
#include "row_check.h"

namespace velmora::parts {
namespace {

// Writes a record with the added cells in their columns, `added` holding one for
// each added column at least.
void writeRecord(CsvWriter& writer, const CsvRecord& record, const ColumnLayout& layout,
                 const std::array<std::string_view, kMostAdded>& added, std::string_view ending) {
  for (std::size_t position = 0; position < layout.outputWidth(); ++position) {
    if (const auto column = layout.addedAt(position)) {
      writer.field(added[static_cast<std::size_t>(*column)]);
    } else if (position < record.size()) {
      writer.field(record[position].text, record[position].quoted);
    } else {
      writer.field({});
    }
  }
  // Cells beyond the header's width follow the added ones.
  for (std::size_t position = layout.inputWidth(); position < record.size(); ++position) {
    writer.field(record[position].text, record[position].quoted);
  }
  writer.endRecord(ending);
}

void writeAsItIs(CsvWriter& writer, const CsvRecord& record, std::string_view ending) {
  for (std::size_t i = 0; i < record.size(); ++i) writer.field(record[i].text, record[i].quoted);
  writer.endRecord(ending);
}

// A sink of UTF-8 that hands it to `out` in the input's encoding.
ByteSink encodedFor(ByteSink out, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return out;
  return [out = std::move(out), encoder = TextEncoder(encoding),
          bytes = std::string()](std::string_view utf8) mutable {
    bytes.clear();
    encoder.encode(utf8, bytes);
    out(bytes);
  };
}

}  // namespace

// The check of a list's rows, as its reader finds them.
class PartsCheck::Rows final : public ListRecords {
 public:
  Rows(CheckOptions options, ByteSink out, ProblemReport report)
      : options_(std::move(options)),
        out_(std::move(out)),
        report_(std::move(report)),
        reader_(hintsOf(options_), *this) {}

  ListReader& reader() { return reader_; }

  void header(const InputFormat& format, const FoundHeader& found) override;
  void row(const CsvRecord& record, std::size_t row) override;
  CheckSummary finish();

 private:
  std::string_view endingOf(const CsvRecord& record) const {
    // Every line ends as the first's does, but a last line without an ending.
    return record.ending() == LineEnding::None ? std::string_view() : lineEnding_;
  }

  const CheckOptions options_;
  ByteSink out_;  // the writer's, once the header is found
  ProblemReport report_;
  ListReader reader_;
  // Known once the header is found.
  std::optional<CsvWriter> writer_;
  std::optional<ColumnLayout> layout_;
  char separator_ = ',';
  std::string_view lineEnding_;
  DecimalMarks marks_;
  std::array<char, 1> decimalMark_{};
  RowSettings settings_;
  // Read once, a stream has its decimal mark taken from its start, which the
  // rest is counted against.
  DecimalMarkCount restCount_;
  bool readWithFileMark_ = false;
  HeatsinkTexts lastHeatsink_;
  CheckSummary summary_;
};

void PartsCheck::Rows::header(const InputFormat& format, const FoundHeader& found) {
  const ColumnLayout& layout = layout_.emplace(found.layout);
  // A shared heatsink's verdict needs all its rows before the first is written.
  if (layout.heatsinkColumn() && !options_.heatsinks) {
    throw InputError(found.header.line(),
                     "colonne \xC2\xAB Radiateur commun \xC2\xBB : un flux ne se lit qu'une "
                     "fois, donnez plutôt le fichier par son nom");
  }
  separator_ = format.separator;
  lineEnding_ = lineEndingText(format.lineEnding);
  marks_ = options_.decimalMarks.value_or(format.marks);
  settings_ = settingsOf(options_, marks_, decimalMark_);
  summary_.encoding = format.encoding;

  CsvWriter& writer =
      writer_.emplace(encodedFor(std::move(out_), format.encoding), format.separator);
  // The mark as UTF-8, which the encoding turns into its own.
  if (format.byteOrderMark) writer.raw(byteOrderMark(TextEncoding::Utf8));
  writer.raw(format.separatorLine);
  for (const CsvRecord& above : found.above) writeAsItIs(writer, above, endingOf(above));
  std::array<std::string_view, kMostAdded> headers;
  for (std::size_t i = 0; i < kMostAdded; ++i) headers[i] = addedHeader(static_cast<Added>(i));
  writeRecord(writer, found.header, layout, headers, endingOf(found.header));
}

void PartsCheck::Rows::row(const CsvRecord& record, std::size_t row) {
  const ColumnLayout& layout = *layout_;
  if (!options_.decimalMarks) countDecimalMarks(record, layout, restCount_);
  if (record.blank() || inputsAllEmpty(record, layout)) {
    writeAsItIs(*writer_, record, endingOf(record));
    return;
  }
  ++summary_.rows;
  RowOutcome outcome = checkRow(record, row, layout, settings_);
  if (const std::string_view name = heatsinkName(record, layout); !name.empty()) {
    if (const HeatsinkGroup* group = options_.heatsinks->find(name)) {
      outcome = sharedHeatsinkRow(std::move(outcome), record, row, name, *group, settings_,
                                  lastHeatsink_);
    }
  }
  readWithFileMark_ = readWithFileMark_ || outcome.readWithFileMark;
  if (outcome.computed) {
    ++summary_.computed;
  } else {
    ++summary_.failed;
    report_(outcome.problem);
  }
  writeRecord(*writer_, record, layout,
              {outcome.verdict, outcome.tj, outcome.rthRadAir, outcome.sentence, outcome.limits[0],
               outcome.limits[1], outcome.limits[2]},
              endingOf(record));
}

CheckSummary PartsCheck::Rows::finish() {
  reader_.finish();
  // Its added cells are in the encoding its start showed: not the rest's.
  if (reader_.utf8OnlyAtItsStart()) {
    throw InputError(0,
                     "texte en UTF-8 au début, pas plus loin (un flux ne se lit qu'une fois : "
                     "donnez plutôt le fichier par son nom)");
  }
  if (!options_.decimalMarks) {
    const DecimalMarks whole = restCount_.marks(usualDecimalMark(separator_));
    if (whole.written != marks_.written || (readWithFileMark_ && whole.sure != marks_.sure)) {
      throw InputError(0,
                       "séparateur décimal pris des nombres du début, que ceux de la suite "
                       "démentent (un flux ne se lit qu'une fois : donnez plutôt le fichier "
                       "par son nom)");
    }
  }
  writer_->flush();
  return summary_;
}

PartsCheck::PartsCheck(CheckOptions options, ByteSink out, ProblemReport report)
    : rows_(std::make_unique<Rows>(std::move(options), std::move(out), std::move(report))) {}

PartsCheck::~PartsCheck() = default;

namespace {

// Runs a step of the reader, its faults told as the input's.
template <typename Step>
auto asInputError(Step&& step) {
  try {
    return step();
  } catch (const CsvFormatError& error) {
    throw InputError(error.line(), error.what());
  } catch (const HeaderError& error) {
    throw InputError(error.line(), error.what());
  }
}

}  // namespace

void PartsCheck::feed(std::string_view bytes) {
  asInputError([&] { rows_->reader().feed(bytes); });
}

CheckSummary PartsCheck::finish() {
  return asInputError([&] { return rows_->finish(); });
}

}  // namespace velmora::parts
