/*
 * Checks a CSV list of parts row by row and writes it back with added cells. checkParts wraps the
 * input in an InputText, which settles separator, encoding and format from the hints. checkRecords
 * reads the header into a ColumnLayout and writes it with the added headers. It then writes each
 * record with its row's outcome, counts rows computed and failed, and reports each failure. Output
 * passes through EncodedOutput, so the UTF-8 cells leave in the input's own encoding.
 * detectEncoding chooses an encoding from a byte order mark, or else from whether every byte read
 * is valid UTF-8.
 */
#include "parts_check.h"

#include <array>
#include <memory>

#include "column_layout.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "input_format.h"
#include "row_check.h"
#include "stream_blocks.h"
#include "text_streams.h"

namespace velmora::check {
namespace {

// Writes a record with the added cells in their columns.
void writeRecord(CsvWriter& writer, const CsvRecord& record, const ColumnLayout& layout,
                 const std::array<std::string_view, kAddedCount>& added, std::string_view ending) {
  // Each output position takes an added cell if the layout puts one there, else the record's cell
  // with its quoting kept, else an empty cell for a record shorter than the header.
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

// Blank records are copied cell for cell, with no added cells.
void writeAsItIs(CsvWriter& writer, const CsvRecord& record, std::string_view ending) {
  for (std::size_t i = 0; i < record.size(); ++i) writer.field(record[i].text, record[i].quoted);
  writer.endRecord(ending);
}

// UTF-8 written in the input's encoding, through a stream of its own unless
// the input is UTF-8 already.
class EncodedOutput {
 public:
  // For UTF-8 nothing is built, and stream() hands back the given stream itself. encoded_ is
  // declared after buffer_, so it is destroyed before the buffer it writes through.
  EncodedOutput(std::ostream& out, TextEncoding encoding) : out_(out) {
    if (encoding == TextEncoding::Utf8) return;
    buffer_ = std::make_unique<EncodingStreamBuffer>(out, encoding);
    encoded_ = std::make_unique<std::ostream>(buffer_.get());
  }
  std::ostream& stream() { return encoded_ ? *encoded_ : out_; }

 private:
  std::ostream& out_;
  std::unique_ptr<EncodingStreamBuffer> buffer_;
  std::unique_ptr<std::ostream> encoded_;
};

CheckSummary checkRecords(InputText& text, std::ostream& out, const CheckOptions& options,
                          const ProblemReport& report) {
  const InputFormat& format = text.format();
  // A separator line before the header puts the header on the file's second line, so the reader
  // starts counting there.
  const std::size_t firstLine = format.separatorLine.empty() ? 1 : 2;
  CsvReader reader(text.rest(), format.separator, text.takeStart(), firstLine);
  CsvRecord record;
  if (!reader.next(record)) throw InputError(0, "fichier vide, sans en-tête");
  const ColumnLayout layout = [&] {
    try {
      // Header problems become input errors carrying the header's line, the one kind the caller
      // reports.
      return ColumnLayout(record, options.tamb.has_value());
    } catch (const HeaderError& error) {
      throw InputError(record.line(), error.what());
    }
  }();

  RowSettings settings;
  // The array keeps the one-character mark alive for the string_view in settings throughout the
  // loop.
  const std::array<char, 1> decimalMark = {format.decimalMark};
  settings.decimalMark = std::string_view(decimalMark.data(), decimalMark.size());
  settings.tamb = options.tamb;

  // Every line ends as the header's does, but a last line without an ending.
  const std::string_view lineEnding = lineEndingText(format.lineEnding);
  const auto endingOf = [&](const CsvRecord& r) {
    return r.ending() == LineEnding::None ? std::string_view() : lineEnding;
  };

  EncodedOutput encoded(out, format.encoding);
  CsvWriter writer(encoded.stream(), format.separator);
  // The mark as UTF-8, which the encoding turns into its own.
  if (format.byteOrderMark) writer.raw(byteOrderMark(TextEncoding::Utf8));
  writer.raw(format.separatorLine);
  writeRecord(writer, record, layout,
              {addedHeader(Added::Verdict), addedHeader(Added::Tj), addedHeader(Added::RthRadAir),
               addedHeader(Added::Sentence)},
              endingOf(record));

  CheckSummary summary;
  summary.encoding = format.encoding;
  std::size_t row = 1;  // the header's, as a spreadsheet numbers rows
  while (reader.next(record)) {
    // Blank records still advance the row number, so numbers match the spreadsheet's, but they
    // count neither as rows nor as failures.
    ++row;
    if (record.blank()) {
      writeAsItIs(writer, record, endingOf(record));
      continue;
    }
    ++summary.rows;
    const RowOutcome outcome = checkRow(record, row, layout, settings);
    if (outcome.computed) {
      ++summary.computed;
    } else {
      ++summary.failed;
      report(outcome.problem);
    }
    writeRecord(writer, record, layout,
                {outcome.verdict, outcome.tj, outcome.rthRadAir, outcome.sentence},
                endingOf(record));
  }
  // Its added cells are in the encoding its start showed: not the rest's.
  if (text.utf8OnlyAtItsStart()) {
    throw InputError(0,
                     "texte en UTF-8 au début, pas plus loin (un flux ne se lit qu'une fois : "
                     "donnez plutôt le fichier par son nom)");
  }
  // Flushing pushes the last bytes through the encoding buffer before the summary is returned.
  writer.flush();
  return summary;
}

}  // namespace

TextEncoding detectEncoding(std::istream& in) {
  std::string block;
  Utf8Validator validator;
  bool first = true;
  do {
    block.clear();
    appendFrom(in, block);
    // Only the first block is looked at for a byte order mark, and a mark found decides the
    // encoding with no validation.
    if (first) {
      if (const auto marked = encodingOfByteOrderMark(block)) return *marked;
      first = false;
    }
    validator.feed(block);
  } while (!block.empty() && validator.validSoFar());
  return validator.validAtEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

CheckSummary checkParts(std::istream& in, std::ostream& out, const CheckOptions& options,
                        const ProblemReport& report) {
  try {
    const InputHints hints{.separator = options.separator, .encoding = options.encoding};
    InputText text(in, hints);
    return checkRecords(text, out, options, report);
  } catch (const CsvFormatError& error) {
    throw InputError(error.line(), error.what());
  }
}

}  // namespace velmora::check
