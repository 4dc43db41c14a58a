#include "input_format.h"

#include <algorithm>
#include <cstddef>

#include "column_layout.h"
#include "csv_parser.h"
#include "header_search.h"
#include "row_check.h"

namespace velmora::parts {
namespace {

enum class FirstRecord { Whole, Cut, NotCsv };

// The first record of a text as CsvParser reads it with a separator: whole, cut
// by the end of the text, or not CSV that way.
FirstRecord readFirstRecord(std::string_view text, char separator, CsvRecord& record) {
  CsvParser parser(separator);
  try {
    if (!parser.parse(text, record) && !parser.finish(record)) return FirstRecord::Cut;
    return record.ending() == LineEnding::None ? FirstRecord::Cut : FirstRecord::Whole;
  } catch (const CsvFormatError& error) {
    return error.kind() == CsvFormatError::Kind::OpenQuote ? FirstRecord::Cut : FirstRecord::NotCsv;
  }
}

// A first line that names the separator: "sep=;" and its line ending.
std::optional<std::size_t> separatorLineLength(std::string_view text) {
  if (text.size() < 5 || !text.starts_with("sep=")) return std::nullopt;
  const char separator = text[4];
  if (separator != ';' && separator != ',' && separator != '\t') return std::nullopt;
  const std::string_view ending = text.substr(5);
  if (ending.empty()) return 5;
  if (ending.starts_with("\r\n")) return 7;
  if (ending.front() == '\n' || ending.front() == '\r') return 6;
  return std::nullopt;
}

// The text after its first lines that hold neither a separator nor a quote: a
// title alone in its row, saved without the empty cells beside it.
std::string_view afterPlainLines(std::string_view text) {
  for (std::size_t skipped = 0; skipped + 1 < kHeaderSearchRows; ++skipped) {
    const std::size_t end = text.find_first_of(";\t,\"\r\n");
    if (end == std::string_view::npos || (text[end] != '\r' && text[end] != '\n')) break;
    // A CR last may be the first half of a CR LF still to come.
    if (text[end] == '\r' && end + 1 == text.size()) break;
    const bool crLf = text[end] == '\r' && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return text;
}

// The line ending of the first record that is not a title alone on its line;
// nothing when the text ends before it does and more input follows.
std::optional<LineEnding> firstLineEnding(std::string_view text, InputFormat& format,
                                          bool separatorKnown, bool wholeInput) {
  const std::string_view first = afterPlainLines(text);
  if (!separatorKnown) format.separator = detectSeparator(first);
  CsvRecord header;
  FirstRecord read = readFirstRecord(first, format.separator, header);
  // A CR last may be the first half of a CR LF, unless the input ends there.
  if (read == FirstRecord::Whole && header.ending() == LineEnding::Cr && first.ends_with('\r') &&
      !wholeInput) {
    read = FirstRecord::Cut;
  }
  if (read == FirstRecord::Cut && !wholeInput) return std::nullopt;
  // A title passed over ends the first line, whole.
  if (first.size() < text.size()) {
    readFirstRecord(text, format.separator, header);
    return header.ending();
  }
  return read == FirstRecord::Whole ? header.ending() : LineEnding::None;
}

// What the numbers of the start tell of the decimal mark. The start may end
// inside a record, which counts only where the input ends.
DecimalMarks decimalMarksOf(std::string_view text, char separator, const InputHints& hints,
                            bool wholeInput) {
  DecimalMarkCount count;
  CsvParser parser(separator);
  HeaderSearch search(hints.tambGiven, hints.withLimits);
  const ColumnLayout* layout = nullptr;
  CsvRecord record;
  try {
    for (bool more = true; more;) {
      more = parser.parse(text, record);
      if (!more && !parser.finish(record)) break;
      if (layout == nullptr) {
        if (search.take(record)) layout = &search.found().layout;
      } else if (wholeInput || record.ending() != LineEnding::None) {
        countDecimalMarks(record, *layout, count);
      }
    }
  } catch (const CsvFormatError&) {
    // The start ends inside a quoted cell: what came before it has been counted.
  } catch (const HeaderError&) {
    // No header in the start: the check tells why.
  }
  return count.marks(usualDecimalMark(separator));
}

}  // namespace

char detectSeparator(std::string_view utf8Text) {
  char best = ',';
  std::size_t bestCells = 1;
  CsvRecord record;
  for (const char separator : {';', '\t', ','}) {
    if (readFirstRecord(utf8Text, separator, record) != FirstRecord::NotCsv &&
        record.size() > bestCells) {
      best = separator;
      bestCells = record.size();
    }
  }
  return best;
}

StartEncoding encodingOfStart(std::string_view firstBlock, const InputHints& hints,
                              bool wholeInput) {
  StartEncoding start;
  if (const auto marked = encodingOfByteOrderMark(firstBlock)) {
    start.encoding = *marked;
    start.byteOrderMark = true;
    return start;
  }
  if (hints.encoding) {
    start.encoding = *hints.encoding;
  } else if (const auto utf16 = utf16ByItsZeros(firstBlock)) {
    start.encoding = *utf16;
  } else {
    Utf8Validator validator;
    validator.feed(firstBlock);
    // A character cut by the block's end may go on in the next block, but not
    // when the block holds the whole input.
    const bool utf8 = wholeInput ? validator.validAtEnd() : validator.validSoFar();
    start.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    start.utf8FromItsStart = utf8 && !wholeInput;
  }
  start.plainAscii = start.encoding == TextEncoding::Utf8 &&
                     std::all_of(firstBlock.begin(), firstBlock.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return start;
}

std::optional<InputFormat> formatOfStart(std::string_view start, const InputHints& hints,
                                         bool wholeInput) {
  InputFormat format;
  if (const auto length = separatorLineLength(start)) {
    format.separatorLine = start.substr(0, *length);
    format.separator = format.separatorLine[4];
    start.remove_prefix(*length);
  }
  if (hints.separator) {
    format.separator = *hints.separator;
    // The line written back names the separator the output is written with.
    if (!format.separatorLine.empty()) format.separatorLine[4] = *hints.separator;
  }
  const bool separatorKnown = hints.separator || !format.separatorLine.empty();
  const auto ending = firstLineEnding(start, format, separatorKnown, wholeInput);
  if (!ending) return std::nullopt;
  format.lineEnding = *ending;
  format.marks = decimalMarksOf(start, format.separator, hints, wholeInput);
  return format;
}

}  // namespace velmora::parts
