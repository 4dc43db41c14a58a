/*
 * Tests a streaming CSV parser that is fed text in pieces. Each call to parse fills a CsvRecord
 * while a whole record is available, and finish then yields a last record that has no line ending.
 * Each record is turned into a ReadRecord and compared with a table. The same table is run in
 * blocks and in tiny pieces, so the result must not depend on where the text is cut. Refused
 * inputs must name their line, and the writer's output must read back as the cells it was given.
 */
#include "csv_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "block_size.h"
#include "csv_writer.h"

namespace velmora::parts {
namespace {

// A record as the tests write it: cells, with '"' before a cell that was quoted.
struct ReadRecord {
  // A quoted cell keeps a leading '"', so a quoted empty cell reads "\"" while an unquoted empty
  // cell reads "".
  std::vector<std::string> cells;
  // The line the record starts on; a quoted line break inside the record does not move it.
  std::size_t line;
  LineEnding ending;
  bool operator==(const ReadRecord&) const = default;
};

// Lets gtest print both records when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const ReadRecord& record) {
  out << "line " << record.line << " ending " << static_cast<int>(record.ending) << ":";
  for (const auto& cell : record.cells) out << " [" << cell << "]";
  return out;
}

// Puts the quote mark first and appends the text, so a quoted cell holding x;y becomes "\"x;y".
ReadRecord readRecordOf(const CsvRecord& record) {
  ReadRecord read{{}, record.line(), record.ending()};
  for (std::size_t i = 0; i < record.size(); ++i) {
    std::string cell = record[i].quoted ? "\"" : "";
    read.cells.push_back(cell.append(record[i].text));
  }
  return read;
}

// The records of a text handed to a CsvParser in pieces of `pieceSize` bytes,
// from the file's line `firstLine`.
std::vector<ReadRecord> parseInPieces(const std::string& text, char separator,
                                      std::size_t pieceSize, std::size_t firstLine = 1) {
  // One parser serves every piece: its state carries a record, a quote or a CR across pieces.
  CsvParser parser(separator, firstLine);
  CsvRecord record;
  std::vector<ReadRecord> records;
  // The last piece may be shorter, because substr stops at the text's end.
  for (std::size_t at = 0; at < text.size(); at += pieceSize) {
    std::string_view piece = std::string_view(text).substr(at, pieceSize);
    while (parser.parse(piece, record)) records.push_back(readRecordOf(record));
  }
  // Called once, after the last piece: it gives the record the input ended inside, such as "c;d"
  // in "a;b\nc;d", with no line ending, and gives nothing for empty input.
  if (parser.finish(record)) records.push_back(readRecordOf(record));
  return records;
}

// The same in blocks, as velmora-check reads a file.
std::vector<ReadRecord> readAll(const std::string& text, char separator) {
  return parseInPieces(text, separator, kBlockSize);
}

struct ReaderCase {
  const char* name;
  std::string input;
  char separator;
  std::vector<ReadRecord> expected;
};

constexpr auto kLf = LineEnding::Lf;
constexpr auto kCrLf = LineEnding::CrLf;
constexpr auto kCr = LineEnding::Cr;
constexpr auto kNoEnding = LineEnding::None;

// Every case is run by both parameterized tests below.
const ReaderCase kReaderCases[] = {
    {"empty input", "", ';', {}},
    {"last line without ending",
     "a;b\nc;d",
     ';',
     {{{"a", "b"}, 1, kLf}, {{"c", "d"}, 2, kNoEnding}}},
    {"CR LF and a lone CR",
     "a\r\nb\rc\n",
     ',',
     {{{"a"}, 1, kCrLf}, {{"b"}, 2, kCr}, {{"c"}, 3, kLf}}},
    {"empty cells and a trailing separator", ";a;;\n", ';', {{{"", "a", "", ""}, 1, kLf}}},
    {"blank line", "a\n\nb\n", ';', {{{"a"}, 1, kLf}, {{""}, 2, kLf}, {{"b"}, 3, kLf}}},
    {"other separators are text", "a,b;c\td\n", '\t', {{{"a,b;c", "d"}, 1, kLf}}},
    {"quoted separator, doubled quote",
     "\"x;y\";\"say \"\"hi\"\"\";\"\"\n",
     ';',
     {{{"\"x;y", "\"say \"hi\"", "\""}, 1, kLf}}},
    {"line breaks inside quotes count as lines",
     "\"one\r\ntwo\nthree\rfour\";x\r\nnext\r\n",
     ';',
     {{{"\"one\r\ntwo\nthree\rfour", "x"}, 1, kCrLf}, {{"next"}, 5, kCrLf}}},
    {"a quote inside an unquoted cell is text",
     "7\" screen;b\n",
     ';',
     {{{"7\" screen", "b"}, 1, kLf}}},
    {"quoted cell at the end of the input", "a;\"b\"", ';', {{{"a", "\"b"}, 1, kNoEnding}}},
};

// Failure messages name the case rather than dumping its fields.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class CsvParserTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(CsvParserTable, ReadsRecords) {
  const ReaderCase& c = GetParam();
  EXPECT_EQ(readAll(c.input, c.separator), c.expected);
}

// A piece may end anywhere: inside a quote, after a closing quote, between CR and LF.
TEST_P(CsvParserTable, ReadsTheSameRecordsFromPiecesOfAnySize) {
  const ReaderCase& c = GetParam();
  // With size 1, every byte is its own piece, so "\r" and "\n" of a CR LF arrive in separate
  // calls.
  for (const std::size_t pieceSize : {1, 2, 3, 7}) {
    EXPECT_EQ(parseInPieces(c.input, c.separator, pieceSize), c.expected) << pieceSize;
  }
}

// Test names may hold only letters, digits and '_', so "CR LF and a lone CR" becomes
// "CR_LF_and_a_lone_CR".
INSTANTIATE_TEST_SUITE_P(Cases, CsvParserTable, testing::ValuesIn(kReaderCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // The cast to unsigned char keeps isalnum away from negative char
                             // values, which are undefined for it.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// What is not CSV is refused with the line its fault starts on. A NUL is in no
// text: the file is binary, or UTF-16 without its byte-order mark.
TEST(CsvParser, RefusesWhatIsNotCsvWithItsLine) {
  using namespace std::string_literals;
  struct FormatCase {
    std::string text;
    std::size_t line;
    std::string says;
  };
  const FormatCase cases[] = {
      {"h\nok\n\"never\nclosed\n", 3, "jamais fermé"},
      {"h\n\"a\nb\"c;d\n", 3, "après le guillemet fermant"},
      {"h\nab\0c;d\n"s, 2, "texte"},
      {"h\n\"a\nb\0\";d\n"s, 3, "texte"},
      {"h;\0"s, 1, "texte"},
      {"\xFF\xFEh\0;\0"s, 1, "texte"},
  };
  // The input in blocks, whole, and byte by byte.
  const std::function<void(const std::string&)> readers[] = {
      [](const std::string& text) { readAll(text, ';'); },
      [](const std::string& text) { parseInPieces(text, ';', text.size()); },
      [](const std::string& text) { parseInPieces(text, ';', 1); },
  };
  // Each refused text goes through all three readers; one that returns without throwing is a
  // failure.
  for (const FormatCase& refused : cases) {
    for (const auto& read : readers) {
      try {
        read(refused.text);
        ADD_FAILURE() << "accepted: " << testing::PrintToString(refused.text);
      } catch (const CsvFormatError& error) {
        EXPECT_EQ(error.line(), refused.line) << testing::PrintToString(refused.text);
        // Only a fragment of the message is checked, so the rest of its wording may change.
        EXPECT_NE(std::string(error.what()).find(refused.says), std::string::npos) << error.what();
      }
    }
  }
}

// Cells are found again whatever their number, empty or not, quoted or not.
TEST(CsvParser, KeepsEveryCellOfARecordOfManyCells) {
  std::string line;
  // i % 3 cycles through a quoted "q", an empty cell and "abc", each closed by ';'; with "end"
  // that makes 100001 cells.
  for (int i = 0; i < 100000; ++i) line += i % 3 == 0 ? "\"q\";" : i % 3 == 1 ? ";" : "abc;";
  const auto records = readAll(line + "end\nnext\n", ';');
  ASSERT_EQ(records.size(), 2U);
  ASSERT_EQ(records[0].cells.size(), 100001U);
  for (std::size_t i = 0; i < 100000; ++i) {
    ASSERT_EQ(records[0].cells[i], i % 3 == 0 ? "\"q" : i % 3 == 1 ? "" : "abc") << i;
  }
  EXPECT_EQ(records[0].cells.back(), "end");
  EXPECT_EQ(records[1], (ReadRecord{{"next"}, 2, kLf}));
}

TEST(CsvParser, CountsLinesFromTheLineItStartsOn) {
  const auto records = parseInPieces("a\n\"b\nc\"\nd\n", ';', 3, 2);
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0].line, 2U);
  EXPECT_EQ(records[1].line, 3U);
  EXPECT_EQ(records[2].line, 5U);
}

// Records and quotes that straddle the blocks a file is read in, and pieces of
// other sizes.
TEST(CsvParser, ReadsAcrossBlocks) {
  const std::string longCell(200000, 'x');
  const std::string quotes(70000, 'q');
  // An opening quote, 70000 'q', a doubled quote, a CR LF inside the quotes, then the closing
  // quote: the cell reads as "q…q\"\r\n" with the quote mark in front.
  const std::string quoted = std::string("\"") + quotes + "\"\"\r\n\"";
  const std::string text = "h1;h2\n" + longCell + ";" + quoted + "\nlast;row\n";
  const auto whole = readAll(text, ';');
  ASSERT_EQ(whole.size(), 3U);
  EXPECT_EQ(whole[1].cells[0], longCell);
  EXPECT_EQ(whole[1].cells[1], std::string("\"") + quotes + "\"\r\n");
  EXPECT_EQ(whole[2], (ReadRecord{{"last", "row"}, 4, kLf}));
  // 4099 is a size that cuts the text at points unrelated to the block boundaries.
  for (const std::size_t pieceSize : {10, 4099}) {
    EXPECT_EQ(parseInPieces(text, ';', pieceSize), whole) << pieceSize;
  }
}

// The writer's output reads back as the cells it was given, quoted where they
// must be or where they were.
TEST(CsvWriter, WritesWhatTheReaderReadsBack) {
  // Each cell needs quoting for a different reason: a separator, a quote, a CR LF, a lone CR, or a
  // quote at the start.
  const std::vector<std::vector<std::string>> cells = {
      {"plain", "with;separator", "with \"quote\"", "two\r\nlines", "", "lone\rCR", "\"opens"},
      {"second", "1,5"},
  };
  for (const char separator : {';', ',', '\t'}) {
    std::string out;
    CsvWriter writer([&out](std::string_view bytes) { out.append(bytes); }, separator);
    for (const auto& record : cells) {
      for (const auto& cell : record) writer.field(cell);
      writer.endRecord("\r\n");
    }
    // The true argument asks for quoting; the cell reads back as "\"asked" although "asked" alone
    // would not need quotes.
    writer.field("asked", true);
    // An empty ending leaves the last record without one, so finish is what returns it.
    writer.endRecord("");
    writer.flush();

    const auto records = readAll(out, separator);
    ASSERT_EQ(records.size(), 3U) << out;
    for (std::size_t r = 0; r < cells.size(); ++r) {
      ASSERT_EQ(records[r].cells.size(), cells[r].size());
      for (std::size_t i = 0; i < cells[r].size(); ++i) {
        const std::string& got = records[r].cells[i];
        // The quote mark is dropped before comparing, since any cell may come back quoted and only
        // its text must match.
        EXPECT_EQ(got.starts_with('"') ? got.substr(1) : got, cells[r][i]);
      }
    }
    EXPECT_EQ(records[2].cells, std::vector<std::string>{"\"asked"});
    EXPECT_EQ(records[0].cells[0], "plain") << "a plain cell was quoted";
    // The text "\"opens" plus the quote mark gives "\"\"opens", which proves that this cell was
    // quoted.
    EXPECT_EQ(records[0].cells[6], "\"\"opens") << "a cell that opens with a quote was not quoted";
  }
}

}  // namespace
}  // namespace velmora::parts
