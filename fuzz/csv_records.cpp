/*
 * Runs the program's CSV parser over a text split in two at handedOver, copying each record into
 * owned values. A format error ends the reading with its line and message, and the records read
 * before it are kept. shownRecord prints a record for failure messages.
 */
#include "csv_records.h"

#include <algorithm>

#include "csv_parser.h"

namespace velmora::fuzz {

CsvReading readRecords(std::string_view text, char separator, std::size_t handedOver) {
  // Clamped so substr cannot throw: handedOver 10 on a 4-byte text feeds all 4 bytes, then an
  // empty piece.
  handedOver = std::min(handedOver, text.size());
  parts::CsvParser parser(separator);
  parts::CsvRecord record;
  CsvReading reading;
  const auto keep = [&reading](const parts::CsvRecord& record) {
    ReadRecord& read = reading.records.emplace_back();
    for (std::size_t i = 0; i < record.size(); ++i) {
      read.cells.push_back({std::string(record[i].text), record[i].quoted});
    }
    read.ending = record.ending();
    read.line = record.line();
  };
  try {
    for (std::string_view piece : {text.substr(0, handedOver), text.substr(handedOver)}) {
      while (parser.parse(piece, record)) keep(record);
    }
    if (parser.finish(record)) keep(record);
  } catch (const parts::CsvFormatError& error) {
    reading.errorLine = error.line();
    reading.error = error.what();
  }
  return reading;
}

std::string shownRecord(const ReadRecord& record) {
  std::string shown = "line " + std::to_string(record.line) + ":";
  for (const ReadCell& cell : record.cells) {
    shown += cell.quoted ? " \"" + cell.text + "\"" : " [" + cell.text + "]";
  }
  // Indexed by LineEnding's value, so this order follows the enum's.
  static constexpr const char* endings[] = {" (no ending)", " LF", " CR LF", " CR"};
  return shown + endings[static_cast<std::size_t>(record.ending)];
}

}  // namespace velmora::fuzz
