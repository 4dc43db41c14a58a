// The CSV reader cuts the same records from a text whatever the blocks it gets
// it in, and the writer writes records that read back as they were: the same
// texts, the same line endings and lines, and quoted where they were or where
// their text needs it.
//
// Input: three bytes, then the text. The first byte's low two bits choose the
// separator (";", ",", tab, or "|", which the reader must take like any other);
// the next two place a block boundary in the text: the reader is handed the text
// up to there, as the start of the input already taken from the stream, and
// reads the rest from its stream. Its refills are the same whether they follow
// that start or a block of its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "csv_records.h"
#include "csv_writer.h"
#include "fuzz_failure.h"

namespace velmora::fuzz {
namespace {

struct Case {
  char separator;
  std::string text;
  std::size_t handedOver;  // bytes fed to the parser before the rest
};

Case caseOf(std::string_view input) {
  static constexpr std::array<char, 4> separators = {';', ',', '\t', '|'};
  const auto control = static_cast<unsigned char>(input[0]);
  const auto place = static_cast<std::size_t>(static_cast<unsigned char>(input[1]) |
                                              static_cast<unsigned char>(input[2]) << 8);
  input.remove_prefix(3);
  return {separators[control & 0x3U], std::string(input), place % (input.size() + 1)};
}

std::string written(const CsvReading& reading, char separator) {
  std::string out;
  parts::CsvWriter writer([&out](std::string_view bytes) { out.append(bytes); }, separator);
  for (const ReadRecord& record : reading.records) {
    for (const ReadCell& cell : record.cells) writer.field(cell.text, cell.quoted);
    writer.endRecord(parts::lineEndingText(record.ending));
  }
  writer.flush();
  return out;
}

bool needsQuotes(std::string_view text, char separator) {
  return text.find_first_of(std::string{separator, '"', '\n', '\r'}) != std::string_view::npos;
}

// What the written text must read back as: the same records, a cell quoted
// where it was or where its text needs quotes.
CsvReading expectedBack(CsvReading reading, char separator) {
  for (ReadRecord& record : reading.records) {
    for (ReadCell& cell : record.cells) {
      cell.quoted = cell.quoted || needsQuotes(cell.text, separator);
    }
  }
  return reading;
}

void compare(const CsvReading& actual, const CsvReading& expected, std::string_view what) {
  if (actual == expected) return;
  if (actual.errorLine != expected.errorLine || actual.error != expected.error) {
    fail(std::string(what) + ": the format errors differ", actual.error + " / " + expected.error);
  }
  if (actual.records.size() != expected.records.size()) {
    fail(std::string(what) + ": " + std::to_string(actual.records.size()) + " records where " +
         std::to_string(expected.records.size()) + " were expected");
  }
  for (std::size_t i = 0; i < actual.records.size(); ++i) {
    if (actual.records[i] != expected.records[i]) {
      fail(std::string(what) + ": record " + std::to_string(i) + " differs",
           shownRecord(actual.records[i]) + "\n*** expected " + shownRecord(expected.records[i]));
    }
  }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::fuzz;
  if (size < 3) return 0;
  const Case c = caseOf({reinterpret_cast<const char*>(data), size});

  const CsvReading whole = readRecords(c.text, c.separator, c.text.size());
  compare(readRecords(c.text, c.separator, c.handedOver), whole,
          "read in two pieces cut at " + std::to_string(c.handedOver));
  if (whole.errorLine) return 0;

  const std::string text = written(whole, c.separator);
  compare(readRecords(text, c.separator), expectedBack(whole, c.separator),
          "written and read back");
  return 0;
}
