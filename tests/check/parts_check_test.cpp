/*
 * Runs checkParts over CSV text and checks what it writes and reports. The check helper feeds a
 * string in and collects the output, the CheckSummary counts and each problem passed to the
 * callback. readBack parses the output again with the program's CsvReader so cells can be
 * compared. The tests cover agreement between the added numbers and the sentence from decide, and
 * the keeping of the file's own cells, line endings, decimal mark and encoding. They also cover
 * the ambient temperature option, the line named in a quote error, and the choice of separator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "number_text.h"
#include "parts_check.h"
#include "thermal_decision.h"

namespace velmora::check {
namespace {

// One run of checkParts: everything it wrote, its counts and its problem messages.
struct Checked {
  std::string output;
  CheckSummary summary;
  std::vector<std::string> problems;
};

Checked check(const std::string& input, const CheckOptions& options = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  Checked checked;
  // emplace_back builds a std::string from each view, so the messages outlive the callback call.
  checked.summary = checkParts(in, out, options, [&](std::string_view problem) {
    checked.problems.emplace_back(problem);
  });
  checked.output = out.str();
  return checked;
}

std::string fixture(const std::string& name) {
  // Binary mode keeps carriage returns and every byte as on disk, which the line-ending and
  // encoding tests rely on.
  std::ifstream file(std::string(VELMORA_CHECK_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The output read back with the program's own reader, a record as its cells.
std::vector<std::vector<std::string>> readBack(const std::string& output, char separator) {
  // A leading byte order mark is cut off first, so it is not compared as part of the first cell.
  std::istringstream in(output.starts_with(Utf8ByteOrderMark) ? output.substr(3) : output);
  CsvReader reader(in, separator);
  CsvRecord record;
  std::vector<std::vector<std::string>> records;
  while (reader.next(record)) {
    std::vector<std::string> cells;
    std::ranges::transform(record.fields(), std::back_inserter(cells),
                           [](const CsvField& field) { return field.text; });
    records.push_back(cells);
  }
  return records;
}

std::string withPeriod(std::string text) {
  // readFieldNumber stops at a comma (it reads "1,5" as 1), so decide is given period texts for
  // cells written with the French mark.
  std::ranges::replace(text, ',', '.');
  return text;
}

// The columns of a file whose inputs are, in order, Tamb Pth Rthj-air Rthj-case Tjmax,
// followed by the four added ones.
void expectSentencesOfTheCore(const std::vector<std::vector<std::string>>& records,
                              const std::string& decimalMark) {
  const std::string good = "Montage sans dissipateur possible: Tj=";
  const std::string bof = "Radiateur avec p\xC3\xA2te thermique et RTHrad-air <";
  for (std::size_t r = 1; r < records.size(); ++r) {
    const auto& cells = records[r];
    // Five inputs then four added columns: Tj at 6, the heatsink resistance at 7, the sentence at
    // 8.
    ASSERT_EQ(cells.size(), 9U);
    // decide, run on the same inputs apart from checkParts, is the reference for the sentence.
    const Verdict verdict = decide(withPeriod(cells[0]), withPeriod(cells[1]), withPeriod(cells[2]),
                                   withPeriod(cells[3]), withPeriod(cells[4]), decimalMark);
    EXPECT_EQ(cells[8], verdict.text) << "row " << r;
    // The numbers of the added columns are those the sentence quotes.
    if (verdict.kind == VerdictKind::Good) {
      EXPECT_EQ(cells[8], good + cells[6] + "\xC2\xB0" "C");
    }
    if (verdict.kind == VerdictKind::Bof) {
      EXPECT_EQ(cells[8], bof + cells[7] + "\xC2\xB0" "C/W");
    }
    // The heatsink resistance cell is filled only for a Bof verdict and left empty otherwise.
    EXPECT_EQ(cells[7].empty(), verdict.kind != VerdictKind::Bof) << "row " << r;
  }
}

// Many rows whose limits fall on every side of a rounding, and whose Tj values
// need up to fifteen digits: the added columns and the sentence must agree.
TEST(CheckParts, AddedNumbersAreTheSentencesNumbers) {
  // The ';' file writes its numbers with commas, the ',' file with periods.
  for (const char separator : {';', ','}) {
    const std::string mark = separator == ';' ? "," : ".";
    std::string input = std::string("Tamb") + separator + "Pth" + separator + "Rthj-air" +
                        separator + "Rthj-case" + separator + "Tjmax\n";
    for (int i = 1; i <= 600; ++i) {
      // Pth runs from 0.013 to 6.003 in steps of 0.01, Rthj-air cycles from 0 to 181.3 in steps of
      // 3.7, and Rthj-case from 0 to 1 in steps of 0.125. Many Tj values and limits therefore land
      // near a rounding.
      const std::string pth = numberToText(0.01 * i + 0.003, mark);
      const std::string rthjair = numberToText(3.7 * (i % 50), mark);
      const std::string rthjcase = numberToText(0.125 * (i % 9), mark);
      // In the ',' file the three decimal inputs are quoted, so quoted numbers are read too.
      const std::string cell = separator == ',' ? "\"" : "";
      // Tamb is a whole number from 20 to 49, and Tjmax is always 150.
      input.append(numberToText(20 + i % 30, mark)).append(1, separator);
      input.append(cell).append(pth).append(cell).append(1, separator);
      input.append(cell).append(rthjair).append(cell).append(1, separator);
      input.append(cell).append(rthjcase).append(cell).append(1, separator).append("150\n");
    }
    const Checked checked = check(input);
    EXPECT_EQ(checked.summary.rows, 600U);
    // On failure the first problem message is printed.
    EXPECT_EQ(checked.summary.computed, 600U) << (checked.problems.empty() ? "" : checked.problems[0]);
    expectSentencesOfTheCore(readBack(checked.output, separator), mark);
  }
}

TEST(CheckParts, KeepsTheFrenchExportAsItCame) {
  const std::string input = fixture("carte-alim-fr.csv");
  const Checked checked = check(input);
  EXPECT_EQ(checked.summary.failed, 0U);
  // The input's byte order mark is written back.
  EXPECT_TRUE(checked.output.starts_with(Utf8ByteOrderMark));
  const auto in = readBack(input, ';');
  const auto out = readBack(checked.output, ';');
  ASSERT_EQ(out.size(), in.size());
  for (std::size_t r = 0; r < in.size(); ++r) {
    // Each record gains exactly four cells and keeps all of its own, in place and unchanged.
    ASSERT_EQ(out[r].size(), in[r].size() + 4);
    EXPECT_TRUE(std::equal(in[r].begin(), in[r].end(), out[r].begin())) << "record " << r;
  }
  EXPECT_EQ(out[2][9], "Dissipateur");
  EXPECT_EQ(out[2][11], "6,5");
}

TEST(CheckParts, WritesNumbersWithTheDecimalMarkTheFileUses) {
  const std::string header = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  // A ";" file written with periods keeps them; with commas, or no decimals at
  // all, it gets commas, the French way.
  EXPECT_EQ(readBack(check(header + "25;2;62;5;150\n25;10.5;62;5;150\n").output, ';')[2][7],
            "5.9");
  EXPECT_EQ(readBack(check(header + "25;10,5;62;5;150\n").output, ';')[1][7], "5,9");
  // A ';' file with no decimals at all still gets the comma.
  EXPECT_EQ(readBack(check(header + "25;10;62;4;150\n").output, ';')[1][7], "7,5");
  EXPECT_EQ(readBack(check(header + "25;10;62;3,25;150\n").output, ';')[1][7], "8,25");
}

TEST(CheckParts, KeepsBlankLinesShortRowsAndCellsBeyondTheHeader) {
  // Covers CRLF endings, a blank line, a line of empty cells, a cell beyond the header, a short
  // row and a last line with no line ending.
  const std::string input =
      "Ref,Tamb,Pth,Rthj-air,Rthj-case,Tjmax\r\n"
      "\r\n"
      ",,,,,\r\n"
      "U1,25,2,62,5,150,beyond\r\n"
      "U2,25,2\r\n"
      "U3,25,2,62,5,150";
  const Checked checked = check(input);
  // The blank line and the line of empty cells are copied as they are and not counted, leaving U1,
  // U2 and U3.
  EXPECT_EQ(checked.summary.rows, 3U);
  EXPECT_EQ(checked.summary.failed, 1U);
  ASSERT_EQ(checked.problems.size(), 1U);
  EXPECT_EQ(checked.problems[0], "ligne 5, colonne D (Rthj-air) : cellule vide");
  // Tj = Tamb + Pth × Rthj-air = 25 + 2 × 62 = 149.
  const std::string sentence = "Montage sans dissipateur possible: Tj=149\xC2\xB0" "C";
  // Added cells go between the header's columns and any cell beyond them. The short row is padded
  // with empty cells, its error is quoted because it holds commas, and the last line stays without
  // a line ending.
  EXPECT_EQ(checked.output,
            "Ref,Tamb,Pth,Rthj-air,Rthj-case,Tjmax,Verdict,Tj (\xC2\xB0" "C),"
            "Rthrad-air max (\xC2\xB0" "C/W),D\xC3\xA9" "cision\r\n"
            "\r\n"
            ",,,,,\r\n"
            "U1,25,2,62,5,150,Bon,149,," + sentence + ",beyond\r\n"
            "U2,25,2,,,,\"Erreur : ligne 5, colonne D (Rthj-air) : cellule vide\",,,\r\n"
            "U3,25,2,62,5,150,Bon,149,," + sentence);
}

TEST(CheckParts, WritesWindows1252ForAWindows1252File) {
  // The byte 0xE9 cannot stand alone in UTF-8, so the file is taken as Windows-1252 and the added
  // text is written in that single-byte form.
  const std::string input = "R\xE9" "f;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\nx;25;10;62;5;150\n";
  const Checked checked = check(input);
  EXPECT_NE(checked.output.find(";Tj (\xB0" "C);"), std::string::npos);
  EXPECT_NE(checked.output.find("p\xE2te thermique et RTHrad-air <6,5\xB0" "C/W"),
            std::string::npos);
  // Found beforehand over a whole file whose first block was plain ASCII.
  CheckOptions options;
  options.encoding = TextEncoding::Windows1252;
  const std::string ascii = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;10;62;5;150\n";
  // The option forces Windows-1252 output for an all-ASCII file; without it the same file gets
  // UTF-8.
  EXPECT_NE(check(ascii, options).output.find("\xE2te"), std::string::npos);
  EXPECT_NE(check(ascii).output.find("\xC3\xA2te"), std::string::npos);
}

TEST(CheckParts, AmbientTemperatureFromTheOptionFillsWhatTheFileLacks) {
  CheckOptions options;
  options.tamb = "40";
  const std::string without = "Pth;Rthj-air;Rthj-case;Tjmax\n2;62;5;200\n";
  // Tj = 40 + 2 × 62 = 164; with no Tamb column the added columns start at index 4, so Tj is at 5.
  EXPECT_EQ(readBack(check(without, options).output, ';')[1][5], "164");
  const std::string with = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n;2;62;5;200\n25;2;62;5;200\n";
  // An empty Tamb cell takes the option's 40 (Tj 164), while a filled one keeps its own 25 (Tj
  // 149).
  const auto records = readBack(check(with, options).output, ';');
  EXPECT_EQ(records[1][6], "164");
  EXPECT_EQ(records[2][6], "149");
}

TEST(CheckParts, AMalformedQuoteFarDownTheFileNamesItsLine) {
  std::string input = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\n";
  for (int i = 0; i < 5000; ++i) input += "25;2;62;5;150;\"a\nb\"\n";
  input += "25;2;62;5;150;\"open\n";
  try {
    check(input);
    FAIL() << "accepted";
  } catch (const InputError& error) {
    // The line named is the one where the record with the unclosed quote begins.
    EXPECT_EQ(error.line(), 10002U);
  }
}

TEST(DetectSeparator, ChoosesTheCommonestOutsideQuotes) {
  // Only the first line counts: the five commas over both lines would win, yet ';' is chosen.
  EXPECT_EQ(detectSeparator("a;b;c,d\n1,2,3,4,5"), ';');
  EXPECT_EQ(detectSeparator("a,b,c;d"), ',');
  EXPECT_EQ(detectSeparator("a\tb\tc,d"), '\t');
  // Separators inside quotes are not counted.
  EXPECT_EQ(detectSeparator("\"x;y;z\",b,c"), ',');
  // A tie goes to ';' over ','; a line with none of them gives ','.
  EXPECT_EQ(detectSeparator("a;b,c"), ';');
  EXPECT_EQ(detectSeparator("alone"), ',');
}

}  // namespace
}  // namespace velmora::check
