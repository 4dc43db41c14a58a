#include "parts_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <vector>

#include "column_layout.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "row_check.h"

namespace velmora::check {
namespace {

constexpr std::size_t blockSize = 1 << 16;

std::string readBlock(std::istream& in) {
  std::string block(blockSize, '\0');
  in.read(block.data(), static_cast<std::streamsize>(blockSize));
  block.resize(static_cast<std::size_t>(in.gcount()));
  return block;
}

// The decimal mark a ";" file uses: that of the first decimal number in its
// first block's input cells; the comma, the French way, when none has one.
char decimalMarkOfSample(const std::string& sample, char separator, const ColumnLayout& layout) {
  std::istringstream in(sample);
  CsvReader reader(in, separator);
  CsvRecord record;
  try {
    reader.next(record);  // the header
    while (reader.next(record)) {
      for (std::size_t i = 0; i < quantityCount; ++i) {
        const auto column = layout.input(static_cast<Quantity>(i));
        if (!column) continue;
        const std::string_view cell = record.text(*column);
        if (cell.find(',') != std::string_view::npos) return ',';
        if (cell.find('.') != std::string_view::npos) return '.';
      }
    }
  } catch (const CsvFormatError&) {
    // The block ends inside a quoted cell: what came before it has been seen.
  }
  return ',';
}

// Writes a record with the added cells in their columns.
void writeRecord(CsvWriter& writer, const CsvRecord& record, const ColumnLayout& layout,
                 const std::array<std::string_view, addedCount>& added, std::string_view ending) {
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
  for (const CsvField& field : record.fields()) writer.field(field.text, field.quoted);
  writer.endRecord(ending);
}

}  // namespace

char detectSeparator(std::string_view text) {
  std::array<std::size_t, 3> counts{};  // ';', tab, ','
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ';') ++counts[0];
    if (c == '\t') ++counts[1];
    if (c == ',') ++counts[2];
  }
  if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0) return ',';
  if (counts[0] >= counts[1] && counts[0] >= counts[2]) return ';';
  return counts[1] >= counts[2] ? '\t' : ',';
}

TextEncoding detectEncoding(std::istream& in) {
  Utf8Validator validator;
  std::string block;
  do {
    block = readBlock(in);
    validator.feed(block);
  } while (!block.empty() && validator.validSoFar());
  return validator.validAtEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

CheckSummary checkParts(std::istream& in, std::ostream& out, const CheckOptions& options,
                        const ProblemReport& report) {
  std::string prefix = readBlock(in);
  const bool byteOrderMark = prefix.starts_with(Utf8ByteOrderMark);
  if (byteOrderMark) prefix.erase(0, Utf8ByteOrderMark.size());

  TextEncoding encoding = TextEncoding::Utf8;
  if (options.encoding) {
    encoding = *options.encoding;
  } else if (!byteOrderMark) {
    Utf8Validator validator;
    validator.feed(prefix);
    encoding = validator.validSoFar() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  }
  const char separator = options.separator ? *options.separator : detectSeparator(prefix);

  CsvReader reader(in, separator, prefix);
  CsvRecord record;
  try {
    if (!reader.next(record)) throw InputError(0, "fichier vide, sans en-tête");
    std::vector<std::string> headers;
    std::transform(record.fields().begin(), record.fields().end(), std::back_inserter(headers),
                   [&](const CsvField& field) { return toUtf8(field.text, encoding); });
    const ColumnLayout layout = [&] {
      try {
        return ColumnLayout(headers, options.tamb.has_value());
      } catch (const HeaderError& error) {
        throw InputError(record.line(), error.what());
      }
    }();

    RowSettings settings;
    settings.commaIsDecimalMark = separator == ';';
    settings.decimalMark =
        settings.commaIsDecimalMark && decimalMarkOfSample(prefix, separator, layout) == ','
            ? ","
            : ".";
    settings.tamb = options.tamb;
    settings.encoding = encoding;

    // Every line ends as the header's does, but a last line without an ending.
    const std::string_view lineEnding = lineEndingText(record.ending());
    const auto endingOf = [&](const CsvRecord& r) {
      return r.ending() == LineEnding::None ? std::string_view() : lineEnding;
    };

    CsvWriter writer(out, separator);
    if (byteOrderMark) writer.raw(Utf8ByteOrderMark);
    std::array<std::string, addedCount> addedHeaders;
    for (std::size_t i = 0; i < addedCount; ++i) {
      addedHeaders[i] = fromUtf8(addedHeader(static_cast<Added>(i)), encoding);
    }
    writeRecord(writer, record, layout,
                {addedHeaders[0], addedHeaders[1], addedHeaders[2], addedHeaders[3]},
                endingOf(record));

    CheckSummary summary;
    while (reader.next(record)) {
      if (record.blank()) {
        writeAsItIs(writer, record, endingOf(record));
        continue;
      }
      ++summary.rows;
      RowOutcome outcome = checkRow(record, layout, settings);
      if (outcome.computed) {
        ++summary.computed;
      } else {
        ++summary.failed;
        report(outcome.problem);
      }
      if (encoding != TextEncoding::Utf8) {
        outcome.verdict = fromUtf8(outcome.verdict, encoding);
        outcome.sentence = fromUtf8(outcome.sentence, encoding);
      }
      // Written from the outcome itself: its cells are copied once, into the output.
      writeRecord(writer, record, layout,
                  {outcome.verdict, outcome.tj, outcome.rthRadAir, outcome.sentence},
                  endingOf(record));
    }
    writer.flush();
    return summary;
  } catch (const CsvFormatError& error) {
    throw InputError(error.line(), error.what());
  }
}

}  // namespace velmora::check
