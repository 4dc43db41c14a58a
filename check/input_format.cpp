#include "input_format.h"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <streambuf>
#include <utility>
#include <vector>

#include "cell_number.h"
#include "column_layout.h"
#include "csv_reader.h"
#include "stream_blocks.h"

namespace velmora::check {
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
  readHeaderWhole(hints.separator || !format_.separatorLine.empty());
  findDecimalMark();
}

// Reads on until the start holds the whole header record, or the whole input,
// or a header that is not CSV.
void InputText::readHeaderWhole(bool separatorKnown) {
  for (;;) {
    if (!separatorKnown) format_.separator = detectSeparator(start_);
    CsvRecord header;
    FirstRecord read = readFirstRecord(start_, format_.separator, header);
    // A CR last may be the first half of a CR LF, unless the input ends there.
    if (read == FirstRecord::Whole && header.ending() == LineEnding::Cr && start_.ends_with('\r') &&
        rest()) {
      read = FirstRecord::Cut;
    }
    if (read != FirstRecord::Cut || !rest()) {
      format_.lineEnding = read == FirstRecord::Whole ? header.ending() : LineEnding::None;
      return;
    }
    appendFrom(rest(), start_, std::max(start_.size(), kBlockSize));
  }
}

void InputText::findDecimalMark() {
  format_.decimalMark = format_.separator == ';' ? ',' : '.';
  TextView view(start_);
  std::istream in(&view);
  CsvReader reader(in, format_.separator);
  CsvRecord record;
  try {
    if (!reader.next(record)) return;
    std::vector<std::size_t> inputColumns;
    for (std::size_t column = 0; column < record.size(); ++column) {
      if (quantityNamed(record.text(column))) inputColumns.push_back(column);
    }
    while (reader.next(record)) {
      for (const std::size_t column : inputColumns) {
        const CellNumber number = readCellNumber(record.text(column));
        if (number.content == CellContent::Number && number.decimalMark != '\0') {
          format_.decimalMark = number.decimalMark;
          return;
        }
      }
    }
  } catch (const CsvFormatError&) {
    // The start ends inside a quoted cell: what came before it has been seen.
  }
}

}  // namespace velmora::check
