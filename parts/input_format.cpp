#include "input_format.h"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <streambuf>
#include <utility>

#include "column_layout.h"
#include "csv_reader.h"
#include "header_search.h"
#include "row_check.h"
#include "stream_blocks.h"

namespace velmora::parts {
namespace {

// A text read as a stream where it lies, without a copy: the start of an input
// may be a header of megabytes.
class TextView : public std::streambuf {
 public:
  explicit TextView(std::string_view text) {
    // The get area is never written through.
    char* const begin =
        const_cast<char*>(text.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    setg(begin, begin, begin + text.size());
  }
};

enum class FirstRecord { Whole, Cut, NotCsv };

// The first record of a text as CsvReader reads it with a separator: whole, cut
// by the end of the text, or not CSV that way.
FirstRecord readFirstRecord(std::string_view text, char separator, CsvRecord& record) {
  TextView view(text);
  std::istream in(&view);
  CsvReader reader(in, separator);
  try {
    if (!reader.next(record)) return FirstRecord::Cut;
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

InputText::InputText(std::istream& in, const InputHints& hints) : source_(in) {
  std::string bytes;
  appendFrom(in, bytes);
  if (const auto marked = encodingOfByteOrderMark(bytes)) {
    format_.encoding = *marked;
    format_.byteOrderMark = true;
    bytes.erase(0, byteOrderMark(*marked).size());
  } else if (hints.encoding) {
    format_.encoding = *hints.encoding;
  } else if (const auto utf16 = utf16ByItsZeros(bytes)) {
    format_.encoding = *utf16;
  } else {
    Utf8Validator validator;
    validator.feed(bytes);
    // A character cut by the block's end may go on in the next block, but not
    // when the block holds the whole input.
    const bool wholeInput = bytes.size() < kBlockSize;
    const bool utf8 = wholeInput ? validator.validAtEnd() : validator.validSoFar();
    format_.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    if (utf8 && !wholeInput) {
      watching_.emplace(in, validator);
      passedOn_.rdbuf(&*watching_);
    }
  }

  const bool plainAscii = !format_.byteOrderMark && format_.encoding == TextEncoding::Utf8 &&
                          std::all_of(bytes.begin(), bytes.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (format_.encoding == TextEncoding::Utf8) {
    start_ = std::move(bytes);
  } else {
    decoding_.emplace(in, format_.encoding, std::move(bytes));
    passedOn_.rdbuf(&*decoding_);
    appendFrom(passedOn_, start_);
  }

  if (const auto length = separatorLineLength(start_)) {
    format_.separatorLine = start_.substr(0, *length);
    format_.separator = format_.separatorLine[4];
    start_.erase(0, *length);
  }
  if (hints.separator) {
    format_.separator = *hints.separator;
    // The line written back names the separator the output is written with.
    if (!format_.separatorLine.empty()) format_.separatorLine[4] = *hints.separator;
  }
  format_.byteOrderMark = format_.byteOrderMark || (plainAscii && format_.separatorLine.empty());
  readHeaderWhole(hints.separator || !format_.separatorLine.empty());
  countDecimalMarks(hints);
}

// Reads on until the start holds the whole first record that is not a title
// alone on its line, or the whole input, or a first record that is not CSV.
void InputText::readHeaderWhole(bool separatorKnown) {
  for (;;) {
    const std::string_view first = afterPlainLines(start_);
    if (!separatorKnown) format_.separator = detectSeparator(first);
    CsvRecord header;
    FirstRecord read = readFirstRecord(first, format_.separator, header);
    // A CR last may be the first half of a CR LF, unless the input ends there.
    if (read == FirstRecord::Whole && header.ending() == LineEnding::Cr && first.ends_with('\r') &&
        rest()) {
      read = FirstRecord::Cut;
    }
    if (read != FirstRecord::Cut || !rest()) {
      format_.lineEnding = read == FirstRecord::Whole ? header.ending() : LineEnding::None;
      // A title passed over ends the first line, whole.
      if (first.size() < start_.size()) {
        readFirstRecord(start_, format_.separator, header);
        format_.lineEnding = header.ending();
      }
      return;
    }
    appendFrom(rest(), start_, std::max(start_.size(), kBlockSize));
  }
}

void InputText::countDecimalMarks(const InputHints& hints) {
  DecimalMarkCount count;
  // The start may end inside a record, which counts only where the input ends.
  const bool wholeInput = !rest();
  TextView view(start_);
  std::istream in(&view);
  CsvReader reader(in, format_.separator);
  try {
    const FoundHeader found = findHeader(reader, hints.tambGiven, hints.withLimits);
    CsvRecord record;
    while (reader.next(record) && (wholeInput || record.ending() != LineEnding::None)) {
      velmora::parts::countDecimalMarks(record, found.layout, count);
    }
  } catch (const CsvFormatError&) {
    // The start ends inside a quoted cell: what came before it has been counted.
  } catch (const HeaderError&) {
    // No header in the start: the check tells why.
  }
  format_.marks = count.marks(usualDecimalMark(format_.separator));
}

}  // namespace velmora::parts
