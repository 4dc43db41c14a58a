#include "parts_check.h"

#include <array>
#include <string>
#include <string_view>

#include "column_layout.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "header_search.h"
#include "input_format.h"
#include "row_check.h"
#include "safety_margin.h"
#include "stream_blocks.h"
#include "text_streams.h"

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
ByteSink encodedFor(const ByteSink& out, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return out;
  return [&out, encoder = TextEncoder(encoding),
          bytes = std::string()](std::string_view utf8) mutable {
    bytes.clear();
    encoder.encode(utf8, bytes);
    out(bytes);
  };
}

InputHints hintsOf(const CheckOptions& options) {
  return {.separator = options.separator,
          .encoding = options.encoding,
          .tambGiven = options.tamb.has_value(),
          .withLimits = options.limits};
}

std::size_t firstLineOf(const InputFormat& format) { return format.separatorLine.empty() ? 1 : 2; }

FoundHeader headerOf(CsvReader& reader, const CheckOptions& options) {
  try {
    return findHeader(reader, options.tamb.has_value(), options.limits);
  } catch (const HeaderError& error) {
    throw InputError(error.line(), error.what());
  }
}

// How the rows of a list are read and their results written. `decimalMark`
// holds the written mark the settings point to.
RowSettings settingsOf(const CheckOptions& options, const DecimalMarks& marks,
                       std::array<char, 1>& decimalMark) {
  decimalMark = {marks.written};
  RowSettings settings;
  settings.decimalMark = std::string_view(decimalMark.data(), decimalMark.size());
  settings.marks = marks;
  settings.tamb = options.tamb;
  settings.margin = options.margin;
  settings.limits = options.limits;
  return settings;
}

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

// What a pass over the whole input finds.
struct WholeInput {
  std::optional<DecimalMarks> marks;
  bool heatsinkColumn = false;
  // Its heatsinks, read in the same pass before its decimal mark is known: none
  // when the reading of one of their rows depends on that mark.
  std::optional<HeatsinkGroups> heatsinks;
};

// Reads the whole input as the check does, giving `visit` each record after the
// header with its row; false when it cannot be checked, which the check then tells.
template <typename Visit>
bool readWholeInput(std::istream& in, const CheckOptions& options, Visit&& visit) {
  try {
    InputText text(in, hintsOf(options));
    const InputFormat& format = text.format();
    CsvReader reader(text.rest(), format.separator, text.takeStart(), firstLineOf(format));
    const FoundHeader found = headerOf(reader, options);
    std::size_t row = found.above.size() + 1;
    CsvRecord record;
    while (reader.next(record)) visit(format, found.layout, record, ++row);
    return true;
  } catch (const CsvFormatError&) {
    return false;
  } catch (const InputError&) {
    return false;
  }
}

// The decimal marks the whole input shows, whether it has a heatsink column and,
// in the same pass, its heatsinks: a cell whose reading the decimal mark decides
// is rare, and only then does a list need a pass of its own to find them.
WholeInput findDecimalMarks(std::istream& in, const CheckOptions& options) {
  WholeInput whole;
  DecimalMarkCount count;
  char separator = ',';
  HeatsinkGroups heatsinks(options.margin);
  bool heatsinksSure = true;
  std::array<char, 1> decimalMark{};
  const RowSettings settings = settingsOf(options, DecimalMarks{}, decimalMark);
  const auto visit = [&](const InputFormat& format, const ColumnLayout& layout,
                         const CsvRecord& record, std::size_t row) {
    separator = format.separator;
    whole.heatsinkColumn = layout.heatsinkColumn().has_value();
    countDecimalMarks(record, layout, count);
    if (heatsinksSure && whole.heatsinkColumn) {
      heatsinksSure = addToHeatsink(heatsinks, record, row, layout, settings);
    }
  };
  const bool read = readWholeInput(in, options, visit);
  if (read) whole.marks = count.marks(usualDecimalMark(separator));
  // An input that cannot be read whole has the check tell why.
  if (!read) heatsinks = HeatsinkGroups(options.margin);
  if (!read || heatsinksSure) whole.heatsinks = std::move(heatsinks);
  return whole;
}

// The heatsinks the rows of the whole input share, each row read as the check
// reads it, with the decimal mark found over the whole input.
std::optional<HeatsinkGroups> findHeatsinks(std::istream& in, const CheckOptions& options) {
  HeatsinkGroups groups(options.margin);
  std::array<char, 1> decimalMark{};
  const RowSettings settings =
      settingsOf(options, options.decimalMarks.value_or(DecimalMarks{}), decimalMark);
  const auto addRow = [&](const InputFormat&, const ColumnLayout& layout, const CsvRecord& record,
                          std::size_t row) {
    addToHeatsink(groups, record, row, layout, settings);
  };
  if (!readWholeInput(in, options, addRow)) return std::nullopt;
  return groups;
}

// Puts a stream back where it stood; false, the stream bad, when it cannot be.
bool putBack(std::istream& in, std::istream::pos_type where) {
  in.clear();
  if (in.seekg(where)) return true;
  in.setstate(std::ios::badbit);
  return false;
}

CheckSummary checkRecords(InputText& text, const ByteSink& out, const CheckOptions& options,
                          const ProblemReport& report) {
  const InputFormat& format = text.format();
  CsvReader reader(text.rest(), format.separator, text.takeStart(), firstLineOf(format));
  const FoundHeader found = headerOf(reader, options);
  const ColumnLayout& layout = found.layout;

  // Read once, a stream has its decimal mark taken from its start, which the
  // rest is counted against.
  const DecimalMarks marks = options.decimalMarks.value_or(format.marks);
  DecimalMarkCount restCount;
  bool readWithFileMark = false;

  std::array<char, 1> decimalMark{};
  const RowSettings settings = settingsOf(options, marks, decimalMark);
  // A shared heatsink's verdict needs all its rows before the first is written.
  if (layout.heatsinkColumn() && !options.heatsinks) {
    throw InputError(found.header.line(),
                     "colonne \xC2\xAB Radiateur commun \xC2\xBB : un flux ne se lit qu'une "
                     "fois, donnez plutôt le fichier par son nom");
  }

  // Every line ends as the first's does, but a last line without an ending.
  const std::string_view lineEnding = lineEndingText(format.lineEnding);
  const auto endingOf = [&](const CsvRecord& r) {
    return r.ending() == LineEnding::None ? std::string_view() : lineEnding;
  };

  CsvWriter writer(encodedFor(out, format.encoding), format.separator);
  // The mark as UTF-8, which the encoding turns into its own.
  if (format.byteOrderMark) writer.raw(byteOrderMark(TextEncoding::Utf8));
  writer.raw(format.separatorLine);
  for (const CsvRecord& above : found.above) writeAsItIs(writer, above, endingOf(above));
  std::array<std::string_view, kMostAdded> headers;
  for (std::size_t i = 0; i < kMostAdded; ++i) headers[i] = addedHeader(static_cast<Added>(i));
  writeRecord(writer, found.header, layout, headers, endingOf(found.header));

  CheckSummary summary;
  summary.encoding = format.encoding;
  // The header's row, as a spreadsheet numbers rows.
  std::size_t row = found.above.size() + 1;
  CsvRecord record;
  HeatsinkTexts lastHeatsink;
  while (reader.next(record)) {
    ++row;
    if (!options.decimalMarks) countDecimalMarks(record, layout, restCount);
    if (record.blank() || inputsAllEmpty(record, layout)) {
      writeAsItIs(writer, record, endingOf(record));
      continue;
    }
    ++summary.rows;
    RowOutcome outcome = checkRow(record, row, layout, settings);
    if (const std::string_view name = heatsinkName(record, layout); !name.empty()) {
      if (const HeatsinkGroup* group = options.heatsinks->find(name)) {
        outcome = sharedHeatsinkRow(std::move(outcome), record, row, name, *group, settings,
                                    lastHeatsink);
      }
    }
    readWithFileMark = readWithFileMark || outcome.readWithFileMark;
    if (outcome.computed) {
      ++summary.computed;
    } else {
      ++summary.failed;
      report(outcome.problem);
    }
    writeRecord(writer, record, layout,
                {outcome.verdict, outcome.tj, outcome.rthRadAir, outcome.sentence,
                 outcome.limits[0], outcome.limits[1], outcome.limits[2]},
                endingOf(record));
  }
  // Its added cells are in the encoding its start showed: not the rest's.
  if (text.utf8OnlyAtItsStart()) {
    throw InputError(0,
                     "texte en UTF-8 au début, pas plus loin (un flux ne se lit qu'une fois : "
                     "donnez plutôt le fichier par son nom)");
  }
  if (!options.decimalMarks) {
    const DecimalMarks whole = restCount.marks(usualDecimalMark(format.separator));
    if (whole.written != marks.written || (readWithFileMark && whole.sure != marks.sure)) {
      throw InputError(0,
                       "séparateur décimal pris des nombres du début, que ceux de la suite "
                       "démentent (un flux ne se lit qu'une fois : donnez plutôt le fichier "
                       "par son nom)");
    }
  }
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
    if (first) {
      if (const auto marked = encodingOfByteOrderMark(block)) return *marked;
      if (const auto utf16 = utf16ByItsZeros(block)) return *utf16;
      first = false;
    }
    validator.feed(block);
  } while (!block.empty() && validator.validSoFar());
  return validator.validAtEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

void findOverWholeInput(std::istream& in, CheckOptions& options) {
  const std::istream::pos_type start = in.tellg();
  if (start == std::istream::pos_type(-1)) return;
  const TextEncoding encoding = detectEncoding(in);
  if (in.bad() || !putBack(in, start)) return;
  options.encoding = encoding;
  WholeInput whole = findDecimalMarks(in, options);
  if (in.bad() || !putBack(in, start)) return;
  options.decimalMarks = whole.marks;
  if (!whole.heatsinkColumn) return;
  if (whole.heatsinks) {
    options.heatsinks = std::move(whole.heatsinks);
    return;
  }
  // An input that cannot be read whole has the check tell why.
  HeatsinkGroups heatsinks = findHeatsinks(in, options).value_or(HeatsinkGroups(options.margin));
  if (in.bad() || !putBack(in, start)) return;
  options.heatsinks = std::move(heatsinks);
}

CheckSummary checkParts(std::istream& in, const ByteSink& out, const CheckOptions& options,
                        const ProblemReport& report) {
  try {
    InputText text(in, hintsOf(options));
    return checkRecords(text, out, options, report);
  } catch (const CsvFormatError& error) {
    throw InputError(error.line(), error.what());
  }
}

}  // namespace velmora::parts
