#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_record.h"

namespace velmora::fuzz {

// What velmora-check's reader gives for a CSV text, as plain values that outlive
// the reader, so that two readings can be compared.
struct ReadCell {
  std::string text;
  bool quoted = false;
  bool operator==(const ReadCell&) const = default;
};

struct ReadRecord {
  std::vector<ReadCell> cells;
  parts::LineEnding ending = parts::LineEnding::None;
  std::size_t line = 0;
  bool operator==(const ReadRecord&) const = default;
};

struct CsvReading {
  std::vector<ReadRecord> records;
  // The line and message of the format error that ended the reading, if any.
  std::optional<std::size_t> errorLine;
  std::string error;
  bool operator==(const CsvReading&) const = default;
};

// Reads `text` with the program's parser, fed its first `handedOver` bytes, then
// the rest.
CsvReading readRecords(std::string_view text, char separator, std::size_t handedOver = 0);

// A record as its cells, quoted ones in quotes, for the messages of fail().
std::string shownRecord(const ReadRecord& record);

}  // namespace velmora::fuzz
