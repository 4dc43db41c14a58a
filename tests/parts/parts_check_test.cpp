#include "parts_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "block_size.h"
#include "csv_parser.h"
#include "input_format.h"
#include "number_text.h"
#include "safety_margin.h"
#include "thermal_decision.h"
#include "whole_input_survey.h"

namespace velmora::parts {
namespace {

SafetyMargin marginOf(double degrees) { return SafetyMargin::ofDegrees(degrees).value(); }

struct Checked {
  std::string output;
  CheckSummary summary;
  std::vector<std::string> problems;
};

// The input fed in pieces of `pieceSize` bytes, in blocks as velmora-check
// feeds a file unless told.
Checked check(const std::string& input, const CheckOptions& options = {},
              std::size_t pieceSize = kBlockSize) {
  Checked checked;
  PartsCheck partsCheck(
      options, [&checked](std::string_view bytes) { checked.output.append(bytes); },
      [&](std::string_view problem) { checked.problems.emplace_back(problem); });
  for (std::size_t at = 0; at < input.size(); at += pieceSize) {
    partsCheck.feed(std::string_view(input).substr(at, pieceSize));
  }
  checked.summary = partsCheck.finish();
  return checked;
}

// What the whole input tells, found as velmora-check finds it over a named file,
// fed in pieces of `pieceSize` bytes.
CheckOptions surveyed(const std::string& input, CheckOptions options = {},
                      std::size_t pieceSize = kBlockSize) {
  WholeInputSurvey survey(options);
  while (survey.wantsPass()) {
    for (std::size_t at = 0; at < input.size(); at += pieceSize) {
      if (!survey.feed(std::string_view(input).substr(at, pieceSize))) break;
    }
    survey.endOfPass();
  }
  survey.findingsInto(options);
  return options;
}

std::string fixture(const std::string& name) {
  std::ifstream file(std::string(VELMORA_CHECK_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The output read back with the program's own reader, a record as its cells.
std::vector<std::vector<std::string>> readBack(const std::string& output, char separator) {
  const std::string_view mark = byteOrderMark(TextEncoding::Utf8);
  std::string_view text = output;
  if (text.starts_with(mark)) text.remove_prefix(mark.size());
  CsvParser parser(separator);
  CsvRecord record;
  std::vector<std::vector<std::string>> records;
  for (bool more = true; more;) {
    more = parser.parse(text, record);
    if (!more && !parser.finish(record)) break;
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < record.size(); ++i) cells.emplace_back(record[i].text);
    records.push_back(cells);
  }
  return records;
}

std::string withPeriod(std::string text) {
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
    ASSERT_EQ(cells.size(), 9U);
    const Verdict verdict = decide(withPeriod(cells[0]), withPeriod(cells[1]), withPeriod(cells[2]),
                                   withPeriod(cells[3]), withPeriod(cells[4]), decimalMark);
    EXPECT_EQ(cells[8], verdict.text) << "row " << r;
    // The numbers of the added columns are those the sentence quotes.
    if (verdict.kind == VerdictKind::Good) {
      EXPECT_EQ(cells[8], good + cells[6] +
                              "\xC2\xB0"
                              "C");
    }
    if (verdict.kind == VerdictKind::Bof) {
      EXPECT_EQ(cells[8], bof + cells[7] +
                              "\xC2\xB0"
                              "C/W");
    }
    EXPECT_EQ(cells[7].empty(), verdict.kind != VerdictKind::Bof) << "row " << r;
  }
}

// Many rows whose limits fall on every side of a rounding, and whose Tj values
// need up to fifteen digits: the added columns and the sentence must agree.
TEST(CheckParts, AddedNumbersAreTheSentencesNumbers) {
  for (const char separator : {';', ','}) {
    const std::string mark = separator == ';' ? "," : ".";
    std::string input = std::string("Tamb") + separator + "Pth" + separator + "Rthj-air" +
                        separator + "Rthj-case" + separator + "Tjmax\n";
    for (int i = 1; i <= 600; ++i) {
      const std::string pth = numberToText(0.01 * i + 0.003, mark);
      const std::string rthjair = numberToText(3.7 * (i % 50), mark);
      const std::string rthjcase = numberToText(0.125 * (i % 9), mark);
      const std::string cell = separator == ',' ? "\"" : "";
      input.append(numberToText(20 + i % 30, mark)).append(1, separator);
      input.append(cell).append(pth).append(cell).append(1, separator);
      input.append(cell).append(rthjair).append(cell).append(1, separator);
      input.append(cell).append(rthjcase).append(cell).append(1, separator).append("150\n");
    }
    const Checked checked = check(input);
    EXPECT_EQ(checked.summary.rows, 600U);
    EXPECT_EQ(checked.summary.computed, 600U)
        << (checked.problems.empty() ? "" : checked.problems[0]);
    expectSentencesOfTheCore(readBack(checked.output, separator), mark);
  }
}

TEST(CheckParts, KeepsTheFrenchExportAsItCame) {
  const std::string input = fixture("carte-alim-fr.csv");
  const Checked checked = check(input);
  EXPECT_EQ(checked.summary.failed, 0U);
  EXPECT_TRUE(checked.output.starts_with(byteOrderMark(TextEncoding::Utf8)));
  const auto in = readBack(input, ';');
  const auto out = readBack(checked.output, ';');
  ASSERT_EQ(out.size(), in.size());
  for (std::size_t r = 0; r < in.size(); ++r) {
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
  EXPECT_EQ(readBack(check(header + "25;2;62;5;150\n25;10.5;62;5;150\n").output, ';')[2][7], "5.9");
  EXPECT_EQ(readBack(check(header + "25;10,5;62;5;150\n").output, ';')[1][7], "5,9");
  EXPECT_EQ(readBack(check(header + "25;10;62;4;150\n").output, ';')[1][7], "7,5");
  EXPECT_EQ(readBack(check(header + "25;10;62;3,25;150\n").output, ';')[1][7], "8,25");
}

TEST(CheckParts, KeepsBlankLinesShortRowsAndCellsBeyondTheHeader) {
  const std::string input =
      "Ref,Tamb,Pth,Rthj-air,Rthj-case,Tjmax\r\n"
      "\r\n"
      ",,,,,\r\n"
      "U1,25,2,62,5,150,beyond\r\n"
      "U2,25,2\r\n"
      "U3,25,2,62,5,150";
  const Checked checked = check(input);
  EXPECT_EQ(checked.summary.rows, 3U);
  EXPECT_EQ(checked.summary.failed, 1U);
  ASSERT_EQ(checked.problems.size(), 1U);
  EXPECT_EQ(checked.problems[0], "ligne 5, colonne D (Rthj-air) : cellule vide");
  const std::string sentence =
      "Montage sans dissipateur possible: Tj=149\xC2\xB0"
      "C";
  // Plain ASCII: the output has a byte-order mark for its accents.
  EXPECT_EQ(checked.output,
            "\xEF\xBB\xBFRef,Tamb,Pth,Rthj-air,Rthj-case,Tjmax,Verdict,Tj (\xC2\xB0"
            "C),"
            "Rthrad-air max (\xC2\xB0"
            "C/W),D\xC3\xA9"
            "cision\r\n"
            "\r\n"
            ",,,,,\r\n"
            "U1,25,2,62,5,150,Bon,149,," +
                sentence +
                ",beyond\r\n"
                "U2,25,2,,,,\"Erreur : ligne 5, colonne D (Rthj-air) : cellule vide\",,,\r\n"
                "U3,25,2,62,5,150,Bon,149,," +
                sentence);
}

// The header's line ending is every line's: a CR LF cut by the end of the
// first block read is still one.
TEST(CheckParts, FindsTheHeadersLineEndingAcrossTheFirstBlock) {
  std::string header = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note";
  header += std::string(kBlockSize - 1 - header.size(), 'x');
  const Checked checked = check(header + "\r\n25;2;62;5;150;\r\n");
  EXPECT_TRUE(
      checked.output.ends_with("Tj=149\xC2\xB0"
                               "C\r\n"))
      << checked.output.substr(65500);
}

// Lines ended by a lone CR, the last one too, in a file shorter than a block:
// the last CR is the input's end, not half of a CR LF still to come.
TEST(CheckParts, KeepsTheLinesOfAFileEndingInALoneCr) {
  const std::string degree = "\xC2\xB0";
  const Checked checked = check("Tamb;Pth;Rthj-air;Rthj-case;Tjmax\r25;2;62;5;150\r\r");
  EXPECT_EQ(checked.output, "\xEF\xBB\xBFTamb;Pth;Rthj-air;Rthj-case;Tjmax;Verdict;Tj (" + degree +
                                "C);Rthrad-air max (" + degree + "C/W);D\xC3\xA9" +
                                "cision\r25;2;62;5;150;Bon;149;;Montage sans dissipateur "
                                "possible: Tj=149" +
                                degree + "C\r\r");
}

TEST(CheckParts, WritesWindows1252ForAWindows1252File) {
  const std::string input =
      "R\xE9"
      "f;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\nx;25;10;62;5;150\n";
  const Checked checked = check(input);
  EXPECT_NE(checked.output.find(";Tj (\xB0"
                                "C);"),
            std::string::npos);
  EXPECT_NE(checked.output.find("p\xE2te thermique et RTHrad-air <6,5\xB0"
                                "C/W"),
            std::string::npos);
  // Found beforehand over a whole file whose first block was plain ASCII.
  CheckOptions options;
  options.encoding = TextEncoding::Windows1252;
  const std::string ascii = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;10;62;5;150\n";
  EXPECT_NE(check(ascii, options).output.find("\xE2te"), std::string::npos);
  EXPECT_NE(check(ascii).output.find("\xC3\xA2te"), std::string::npos);
}

// Standard input is judged from its first block; when that block is the whole
// input, a last accented letter cut from nothing is Windows-1252, not the start
// of a UTF-8 character still to come.
TEST(CheckParts, AWindows1252FileEndingInAnAccentedLetterIsWindows1252) {
  const std::string input = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Remarque\n25;10;62;5;150;caf\xE9";
  const Checked checked = check(input);
  EXPECT_NE(checked.output.find(";D\xE9"
                                "cision\n"),
            std::string::npos);
  EXPECT_TRUE(
      checked.output.ends_with(";caf\xE9;Dissipateur;645;6,5;Radiateur avec p\xE2te "
                               "thermique et RTHrad-air <6,5\xB0"
                               "C/W"));
}

TEST(CheckParts, AmbientTemperatureFromTheOptionFillsWhatTheFileLacks) {
  CheckOptions options;
  options.tamb = 40.0;
  const std::string without = "Pth;Rthj-air;Rthj-case;Tjmax\n2;62;5;200\n";
  EXPECT_EQ(readBack(check(without, options).output, ';')[1][5], "164");
  const std::string with = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n;2;62;5;200\n25;2;62;5;200\n";
  const auto records = readBack(check(with, options).output, ';');
  EXPECT_EQ(records[1][6], "164");
  EXPECT_EQ(records[2][6], "149");
  // It fills the ambient only: an empty cell of another input is still one.
  const auto checked = check("Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n;2;;5;200\n", options);
  ASSERT_EQ(checked.problems.size(), 1U);
  EXPECT_EQ(checked.problems[0], "ligne 2, colonne C (Rthj-air) : cellule vide");
}

TEST(CheckParts, AMalformedQuoteFarDownTheFileNamesItsLine) {
  std::string input = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\n";
  for (int i = 0; i < 5000; ++i) input += "25;2;62;5;150;\"a\nb\"\n";
  input += "25;2;62;5;150;\"open\n";
  try {
    check(input);
    FAIL() << "accepted";
  } catch (const InputError& error) {
    EXPECT_EQ(error.line(), 10002U);
  }
}

std::string inputError(const std::string& input, const CheckOptions& options = {}) {
  try {
    check(input, options);
    return "accepted";
  } catch (const InputError& error) {
    return error.what();
  }
}

// The added cells of each row but the header: Verdict, Tj, limit, sentence.
std::vector<std::vector<std::string>> addedCells(const std::string& output, char separator) {
  std::vector<std::vector<std::string>> added;
  const auto records = readBack(output, separator);
  for (std::size_t r = 1; r < records.size(); ++r) {
    added.emplace_back(records[r].end() - 4, records[r].end());
  }
  return added;
}

const std::string kGoodAt149 =
    "Montage sans dissipateur possible: Tj=149\xC2\xB0"
    "C";

// Header cells that name nothing (an untitled column, a trailing separator, a
// "#" or "-") are the user's: they are kept, and never read as inputs.
TEST(CheckParts, HeaderCellsThatNameNothingAreTheUsersColumns) {
  const Checked checked = check(
      "#;Tamb;Pth;;Rthj-air;-;Rthj-case;Tjmax;\n"
      "1;25;2;note;62;999;5;150;\n");
  EXPECT_EQ(checked.output,
            "\xEF\xBB\xBF#;Tamb;Pth;;Rthj-air;-;Rthj-case;Tjmax;;Verdict;Tj (\xC2\xB0"
            "C);"
            "Rthrad-air max (\xC2\xB0"
            "C/W);D\xC3\xA9"
            "cision\n"
            "1;25;2;note;62;999;5;150;;Bon;149;;" +
                kGoodAt149 + "\n");
  EXPECT_EQ(inputError("Ref;-;Pth;Rthj-air;Rthj-case;Tjmax\nU1;25;2;62;5;150\n"),
            "colonnes absentes de l'en-t\xC3\xAAte : Tamb (ou donnez la temp\xC3\xA9rature "
            "ambiante avec --tamb)");
}

// A decimal comma reads in any file: quoted in a ","-separated file (the French
// export of LibreOffice), bare in a tab-separated one. Only what cannot be told
// apart is refused. The numbers written take the input's decimal mark.
TEST(CheckParts, ReadsADecimalCommaInEveryFile) {
  const struct {
    std::string input;
    char separator;
    std::vector<std::string> verdict;
  } cases[] = {
      {"Tamb,Pth,Rthj-air,Rthj-case,Tjmax\n25,\"10,5\",62,5,150\n",
       ',',
       {"Dissipateur", "676", "5,9",
        "Radiateur avec p\xC3\xA2te thermique et RTHrad-air <5,9\xC2\xB0"
        "C/W"}},
      {"Tamb\tPth\tRthj-air\tRthj-case\tTjmax\n25\t10,5\t62\t5\t150\n",
       '\t',
       {"Dissipateur", "676", "5,9",
        "Radiateur avec p\xC3\xA2te thermique et RTHrad-air <5,9\xC2\xB0"
        "C/W"}},
      {"Tamb\tPth\tRthj-air\tRthj-case\tTjmax\n25\t10.5\t62\t5\t150\n",
       '\t',
       {"Dissipateur", "676", "5.9",
        "Radiateur avec p\xC3\xA2te thermique et RTHrad-air <5.9\xC2\xB0"
        "C/W"}},
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;\"1 234,5\";0,1;0;200000\n",
       ';',
       {"Bon", "148,45", "",
        "Montage sans dissipateur possible: Tj=148,45\xC2\xB0"
        "C"}},
  };
  for (const auto& c : cases) {
    const Checked checked = check(c.input);
    EXPECT_EQ(checked.summary.computed, 1U) << c.input;
    EXPECT_EQ(addedCells(checked.output, c.separator).at(0), c.verdict) << c.input;
  }
  // A comma cell in a ","-separated file is written quoted.
  EXPECT_NE(check(cases[0].input).output.find(",\"5,9\","), std::string::npos);
  for (const char* pth : {"\"1,2,5\"", "\"1.2,3,4\"", "\"12,34,567\""}) {
    const Checked checked =
        check(std::string("Tamb,Pth,Rthj-air,Rthj-case,Tjmax\n25,") + pth + ",62,5,150\n");
    ASSERT_EQ(checked.problems.size(), 1U) << pth;
    EXPECT_NE(checked.problems[0].find("n'est pas un nombre"), std::string::npos) << pth;
  }
}

// Spaces, no-break spaces (0xA0 in Windows-1252) and narrow no-break spaces
// between digits or around a number are blanks.
TEST(CheckParts, ReadsDigitGroupsAndBlanksAsFrenchSoftwareWritesThem) {
  const std::string header = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  const std::string windows1252 = header +
                                  "\xA0"
                                  "25;2\xA0;62;5;1\xA0"
                                  "500\n";
  EXPECT_EQ(check(windows1252).summary.computed, 1U);
  const std::string utf8 = header +
                           "25;2;62;5;1\xE2\x80\xAF"
                           "500\xC2\xA0\n";
  const Checked checked = check(utf8);
  ASSERT_EQ(checked.summary.computed, 1U) << checked.problems.at(0);
  EXPECT_EQ(addedCells(checked.output, ';')[0][0], "Bon");
}

// "sep=;" first sets the separator, stays in the output as it was, and is not
// a spreadsheet row: the header is still row 1.
TEST(CheckParts, FollowsAndKeepsASeparatorLine) {
  const std::string rows =
      "Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\r\nU1;25;2;62;5;150\r\nU2;25;;62;5;150\r\n";
  for (const std::string separatorLine : {"sep=;\r\n", "sep=;\n"}) {
    const Checked checked = check(separatorLine + rows);
    EXPECT_TRUE(checked.output.starts_with(separatorLine + "Ref;Tamb;")) << checked.output;
    ASSERT_EQ(checked.problems.size(), 1U);
    EXPECT_EQ(checked.problems[0], "ligne 3 (ligne 4 du fichier), colonne C (Pth) : cellule vide");
  }
  // It names a separator the header alone would not give.
  const Checked comma =
      check("sep=,\nRef;x,Tamb,Pth,Rthj-air,Rthj-case,Tjmax\nU;1,25,2,62,5,150\n");
  EXPECT_EQ(comma.summary.computed, 1U);
  EXPECT_TRUE(comma.output.starts_with("sep=,\nRef;x,Tamb,")) << comma.output;
  const Checked tab = check("sep=\t\nTamb\tPth\tRthj-air\tRthj-case\tTjmax\n25\t2\t62\t5\t150");
  EXPECT_EQ(tab.output.substr(0, 6), "sep=\t\n");
  EXPECT_EQ(tab.summary.computed, 1U);
  // A separator chosen by the user is the one the line written back names.
  CheckOptions semicolon;
  semicolon.separator = ';';
  const Checked forced =
      check("sep=,\nTamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;62;5;150\n", semicolon);
  EXPECT_EQ(forced.summary.computed, 1U);
  EXPECT_TRUE(forced.output.starts_with("sep=;\nTamb;Pth;")) << forced.output;
}

std::string utf16(const std::string& utf8, TextEncoding encoding) {
  return std::string(byteOrderMark(encoding)) + fromUtf8(utf8, encoding);
}

// A spreadsheet's "Unicode text": UTF-16 with its byte-order mark, usually
// tab-separated. It is read, and written back the same way.
TEST(CheckParts, ReadsAndWritesUtf16WithItsByteOrderMark) {
  const std::string input =
      "R\xC3\xA9"
      "f\tTamb\tPth\tRthj-air\tRthj-case\tTjmax\r\nU1\t25\t2\t62\t5\t150\r\n"
      "U2\t25\t10,5\t62\t5\t150\r\n";
  const Checked expected = check(input);
  for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    const Checked checked = check(utf16(input, encoding));
    EXPECT_EQ(checked.summary.computed, 2U);
    EXPECT_EQ(checked.output, utf16(expected.output, encoding));
    EXPECT_EQ(checked.summary.encoding, encoding);
  }
}

// UTF-16 without a byte-order mark, as Gnumeric saves it, is found by its zero
// bytes, and written back without a mark.
TEST(CheckParts, ReadsUtf16WithoutAByteOrderMark) {
  const std::string input =
      "R\xC3\xA9"
      "f\tTamb\tPth\tRthj-air\tRthj-case\tTjmax\r\nU1\t25\t\xE2\x88\x92"
      "2\t62\t5\t150\r\nU2\t25\t10,5\t62\t5\t150\r\n";
  const Checked expected = check(input);
  for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    const std::string withoutMark = fromUtf8(input, encoding);
    EXPECT_EQ(surveyed(withoutMark).encoding, encoding);
    const Checked checked = check(withoutMark);
    EXPECT_EQ(checked.summary.computed, 2U);
    EXPECT_EQ(checked.output, fromUtf8(expected.output, encoding));
    EXPECT_EQ(checked.summary.encoding, encoding);
    // A last unit cut in half stands for a character the file lost: U+FFFD, kept.
    EXPECT_TRUE(check(withoutMark + "x").output.ends_with(fromUtf8("\xEF\xBF\xBD", encoding)));
  }
}

TEST(CheckParts, RefusesAFileHoldingNulCharacters) {
  const std::string header = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  // Zero bytes at even and odd offsets, as in UTF-16 holding U+0000; a binary
  // file whose start looks like text.
  const std::string bothOffsets = fromUtf8(header, TextEncoding::Utf16Le) + std::string(2, '\0');
  std::string binary = header + std::string(100000, 'x') + std::string(1, '\0') + "\n";
  for (const std::string& input : {bothOffsets, binary}) {
    EXPECT_NE(inputError(input).find("ce n'est pas un fichier texte"), std::string::npos);
  }
}

// The four added columns are filled in place only where the header ends with
// them exactly: a checked file checked again comes back byte for byte, and the
// user's own columns of the same names are kept.
TEST(CheckParts, KeepsTheUsersColumnsNamedLikeTheProgramsOwn) {
  const std::string input =
      "Verdict;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Tj;D\xC3\xA9"
      "cision\n"
      "ok;25;2;62;5;150;140;garder\n";
  const Checked once = check(input);
  const auto records = readBack(once.output, ';');
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[1], (std::vector<std::string>{"ok", "25", "2", "62", "5", "150", "140",
                                                  "garder", "Bon", "149", "", kGoodAt149}));
  EXPECT_EQ(check(once.output).output, once.output);
  const Checked fixtureOnce = check(fixture("carte-alim-fr.csv"));
  EXPECT_EQ(check(fixtureOnce.output).output, fixtureOnce.output);
}

// A quote opens a quoted cell only at a cell's start, for the guess as for the
// reading.
TEST(CheckParts, GuessesTheSeparatorWithTheReadersQuoteRules) {
  const Checked checked = check("Diam 5\";Tamb;Pth;Rthj-air;Rthj-case;Tjmax\nx\";25;2;62;5;150\n");
  EXPECT_EQ(checked.summary.computed, 1U);
  EXPECT_EQ(detectSeparator("Diam 5\";Tamb;Pth,Rthj-air"), ';');
}

// A spreadsheet shows the row; a cell with line breaks above it puts the file's
// line elsewhere, and the message names both.
TEST(CheckParts, NamesAFailingRowAsTheSpreadsheetNumbersIt) {
  const Checked checked = check(
      "Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\n"
      "U1;25;x;62;5;150;\n"
      "U2;25;2;62;5;150;\"two\nlines\"\n"
      "U3;25;x;62;5;150;\n");
  EXPECT_EQ(checked.problems,
            (std::vector<std::string>{
                "ligne 2, colonne C (Pth) : \xC2\xAB x \xC2\xBB n'est pas un nombre",
                "ligne 4 (ligne 5 du fichier), colonne C (Pth) : \xC2\xAB x \xC2\xBB n'est pas un "
                "nombre"}));
}

// Very long records: a header of a million cells, a row of a million, a cell
// of a million characters; the messages stay short.
TEST(CheckParts, KeepsMessagesShortForVeryLongRecords) {
  const std::string separators(200000, ';');
  EXPECT_LT(inputError(separators + "\n").size(), 200U);
  std::string pthMany = "Tamb;Rthj-air;Rthj-case;Tjmax";
  for (int i = 0; i < 100000; ++i) pthMany += ";Pth";
  EXPECT_LT(inputError(pthMany + "\n").size(), 200U);
  const std::string header = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  const Checked wide = check(header + "25;2;62;5;150" + separators + "\n");
  EXPECT_EQ(wide.summary.computed, 1U);
  EXPECT_EQ(readBack(wide.output, ';')[1].size(), 9U + separators.size());
  const Checked longCell = check(header + "25;" + std::string(200000, '7') + "x;62;5;150\n");
  ASSERT_EQ(longCell.problems.size(), 1U);
  EXPECT_LT(longCell.problems[0].size(), 200U);
}

// Checked as velmora-check checks a named file: what the whole input tells first.
Checked checkWhole(const std::string& input) { return check(input, surveyed(input)); }

// A check told as one text: its output, problems and counts, or why the input
// was refused.
std::string outcomeOf(const std::string& input, const CheckOptions& options,
                      std::size_t pieceSize) {
  try {
    const Checked checked = check(input, options, pieceSize);
    std::string told = checked.output;
    for (const std::string& problem : checked.problems) told += "\n" + problem;
    return told + "\n" + std::to_string(checked.summary.rows) + " " +
           std::to_string(checked.summary.computed) + " " + std::to_string(checked.summary.failed);
  } catch (const InputError& error) {
    return "refused, line " + std::to_string(error.line()) + ": " + error.what();
  }
}

// A list past the first block, as a spreadsheet saves it: accents and a
// character beyond 16 bits, quoted cells on two lines, CR LF, rows that fail.
std::string longList() {
  std::string list =
      "sep=;\r\nR\xC3\xA9"
      "f;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\r\n";
  for (int row = 0; list.size() < 2 * kBlockSize + 4000; ++row) {
    const std::string n = std::to_string(row);
    list += "U" + n + ";25;" + (row % 97 == 0 ? "x" : "2,5") + ";62;5;150;\"" +
            (row % 5 == 0 ? "s\xC3\xBBr \xF0\x9F\x98\x80\r\nsuite" : "r\xC3\xA9sistance") +
            "\"\r\n";
  }
  return list;
}

// However the input is cut into pieces, what the whole of it tells and its
// check are the same: a piece may end inside a character, a UTF-16 unit or
// pair, a quoted cell, a CR LF, the byte-order mark or the "sep=" line, and the
// start the format is found from is the same.
TEST(CheckParts, ChecksTheSameWhateverPiecesItIsFed) {
  const std::string list = longList();
  const std::vector<std::string> inputs = {
      std::string(byteOrderMark(TextEncoding::Utf8)) + list,
      fromUtf8(list, TextEncoding::Utf16Le),
      std::string(byteOrderMark(TextEncoding::Utf16Be)) + fromUtf8(list, TextEncoding::Utf16Be),
      fromUtf8(list, TextEncoding::Windows1252),
      // Taken for UTF-8 from its first block, read once.
      list.substr(0, list.rfind("\r\nU", 2 * kBlockSize) + 2) + "U;25;2;62;5;150;r\xE9sistance\r\n",
      list +
          "U;25;2;62;5;150;\"jamais ferm\xC3\xA9"
          "e\r\n",
      fixture("carte-alim-fr.csv"),
      fixture("gnumeric-fr-utf16-sans-bom.csv"),
      fixture("libreoffice-fr-radiateurs.csv"),
      fixture("libreoffice-texte-unicode.txt"),
      fixture("libreoffice-fr-titre-unites-cp1252.csv"),
  };
  for (const std::string& input : inputs) {
    const CheckOptions named = surveyed(input);
    for (const CheckOptions& options : {named, CheckOptions()}) {
      const std::string whole = outcomeOf(input, options, input.size() + 1);
      for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4099}}) {
        EXPECT_EQ(outcomeOf(input, options, pieceSize), whole) << pieceSize << "\n"
                                                               << input.substr(0, 60);
      }
    }
    const CheckOptions inPieces = surveyed(input, {}, 3);
    EXPECT_EQ(inPieces.encoding, named.encoding);
    EXPECT_EQ(inPieces.decimalMarks, named.decimalMarks);
    EXPECT_EQ(inPieces.heatsinks.has_value(), named.heatsinks.has_value());
  }
}

// The file's decimal mark is learned from all its numbers, in every column and
// every row, before the first row is written: a cell such as "1,250" is read
// with it, the other mark groups digits, and the added numbers take it.
TEST(CheckParts, LearnsTheDecimalMarkFromEveryNumberOfTheFile) {
  const std::string bof = "Radiateur avec p\xC3\xA2te thermique et RTHrad-air <";
  const std::string good = "Montage sans dissipateur possible: Tj=";
  const struct {
    const char* input;
    char separator;
    std::vector<std::string> verdict;
  } cases[] = {
      // English export: "1,250" is 1250 where the file's decimals are periods.
      {"Ref,Tamb,Pth,Rthj-air,Rthj-case,Tjmax\nD1,25,0.05,\"1,250\",5,150\n",
       ',',
       {"Bon", "87.5", "",
        good + "87.5\xC2\xB0"
               "C"}},
      // Belgian: "1.250" is 1250 where they are commas.
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;0,05;1.250;5;150\n",
       ';',
       {"Bon", "87,5", "",
        good + "87,5\xC2\xB0"
               "C"}},
      // The mark shown by a price column, on a later row.
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Prix\n25;2;1.250;5;150;\n25;2;62;5;150;0,5\n",
       ';',
       {"Dissipateur", "2525", "56,5",
        bof + "56,5\xC2\xB0"
              "C/W"}},
      // Digit groups with the other mark, "1,234.5".
      {"Tamb,Pth,Rthj-air,Rthj-case,Tjmax\n25,\"1,000.5\",\"0,062\",5,\"1,250.5\"\n",
       ',',
       {"Bon", "87.031", "",
        good + "87.031\xC2\xB0"
               "C"}},
      // A French "," export whose inputs are whole numbers: its price column's
      // mark is the one written.
      {"Tamb,Pth,Rthj-air,Rthj-case,Tjmax,Prix\n25,10,62,4,150,\"0,5\"\n",
       ',',
       {"Dissipateur", "645", "7,5",
        bof + "7,5\xC2\xB0"
              "C/W"}},
  };
  for (const auto& c : cases) {
    const Checked checked = checkWhole(c.input);
    ASSERT_EQ(checked.summary.failed, 0U) << c.input << checked.problems.at(0);
    EXPECT_EQ(addedCells(checked.output, c.separator).at(0), c.verdict) << c.input;
  }
}

// A cell that reads either way, in a file whose numbers do not tell its mark or
// tell both, is refused with its two readings.
TEST(CheckParts, RefusesACellThatReadsEitherWay) {
  const struct {
    const char* input;
    const char* problem;
  } cases[] = {
      {"Tamb,Pth,Rthj-air,Rthj-case,Tjmax\n25,2,\"1,250\",5,150\n",
       "ligne 2, colonne C (Rthj-air) : \xC2\xAB 1,250 \xC2\xBB se lit 1,25 ou 1250 selon que la "
       "virgule y est le s\xC3\xA9parateur d\xC3\xA9"
       "cimal ou s\xC3\xA9pare les milliers, et aucun autre nombre du fichier ne montre son "
       "s\xC3\xA9parateur d\xC3\xA9"
       "cimal"},
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Prix;Poids\n25;2;1.250;5;150;0,5;0.25\n",
       "ligne 2, colonne C (Rthj-air) : \xC2\xAB 1.250 \xC2\xBB se lit 1.25 ou 1250 selon que le "
       "point y est le s\xC3\xA9parateur d\xC3\xA9"
       "cimal ou s\xC3\xA9pare les milliers, et le fichier a des nombres \xC3\xA9"
       "crits avec l'un et avec l'autre"},
  };
  for (const auto& c : cases) {
    const Checked checked = checkWhole(c.input);
    EXPECT_EQ(checked.summary.failed, 1U) << c.input;
    EXPECT_EQ(checked.problems, std::vector<std::string>{c.problem});
  }
}

// The numbers the program wrote tell nothing of the file's decimal mark: checked
// again, a list whose cell reads either way has it refused again.
TEST(CheckParts, ItsOwnNumbersDoNotTellTheFilesDecimalMark) {
  const std::string input = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;1.250;5;150\n25;3;62;5;150\n";
  const Checked first = checkWhole(input);
  ASSERT_EQ(first.summary.failed, 1U);
  const Checked again = checkWhole(first.output);
  EXPECT_EQ(again.summary.failed, 1U);
  EXPECT_EQ(again.output, first.output);
}

// Read once, a stream's decimal mark comes from its first block; when the rest
// of it tells another, the check is refused rather than written half wrong.
TEST(CheckParts, RefusesAStreamWhoseRestBeliesTheDecimalMarkOfItsStart) {
  const auto rows = [](char separator, const std::string& last) {
    std::string text;
    while (text.size() < 2 * kBlockSize) {
      text += std::string("25") + separator + "2" + separator + "62" + separator + "5" + separator +
              "150" + separator + "1\n";
    }
    return text + last;
  };
  // Whole numbers, then decimal commas in a "," file; "1.250" first in a ";"
  // file, whose mark only a later row shows.
  const std::string commas = "Tamb,Pth,Rthj-air,Rthj-case,Tjmax,Prix\n" +
                             rows(',', "25,2,62,5,150,\"0,5\"\n25,2,62,5,150,\"0,5\"\n");
  const std::string ambiguous = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Prix\n25;2;1.250;5;150;\n" +
                                rows(';', "25;2;62;5;150;0,5\n");
  for (const std::string& input : {commas, ambiguous}) {
    EXPECT_NE(inputError(input).find("un flux ne se lit qu'une fois"), std::string::npos);
    // Named, the same file is read whole first.
    const Checked named = checkWhole(input);
    EXPECT_EQ(named.summary.failed, 0U);
    EXPECT_EQ(addedCells(named.output, input[4]).at(0).at(1), input == commas ? "149" : "2525");
  }
}

// The header is the first row, among the first twenty, that names the inputs:
// a title above it and the upper level of a two-level header are kept as they
// are, not counted as rows. A row whose inputs are all empty (a section's title,
// a signature line) is kept as it is, with no verdict and no error.
TEST(CheckParts, FindsTheHeaderBelowATitleAndKeepsRowsWithoutInputs) {
  const Checked checked = check(
      "Carte alimentation;;;;;;\r\n"
      ";;Temp\xC3\xA9ratures;;R\xC3\xA9sistances;;\r\n"
      "Ref;Tamb;Tjmax;Pth;Rthj-air;Rthj-case;Note\r\n"
      "Section 12 V;;;;;;\r\n"
      "U1;25;150;2;62;5;\r\n"
      "U2;25;;2;62;5;\r\n"
      ";;;;;;Sign\xC3\xA9 : J. Martin\r\n");
  EXPECT_EQ(checked.summary.rows, 2U);
  EXPECT_EQ(checked.summary.computed, 1U);
  EXPECT_EQ(checked.problems,
            std::vector<std::string>{"ligne 6, colonne C (Tjmax) : cellule vide"});
  const auto records = readBack(checked.output, ';');
  ASSERT_EQ(records.size(), 7U);
  EXPECT_EQ(records[0], (std::vector<std::string>{"Carte alimentation", "", "", "", "", "", ""}));
  EXPECT_EQ(records[2].back(),
            "D\xC3\xA9"
            "cision");
  EXPECT_EQ(records[3].size(), 7U);
  EXPECT_EQ(records[4][8], "149");
  EXPECT_EQ(records[6],
            (std::vector<std::string>{"", "", "", "", "", "", "Sign\xC3\xA9 : J. Martin"}));
  // Every line ends as the first does, a title alone on its line too, though
  // the header is the list's last line.
  EXPECT_TRUE(check("Liste\r\nTamb;Pth;Rthj-air;Rthj-case;Tjmax")
                  .output.starts_with("\xEF\xBB\xBFListe\r\nTamb;Pth;"));
}

// No row among the first twenty names the inputs: the fault told is that of the
// first row that names one, on its line.
TEST(CheckParts, TellsTheFaultOfTheRowThatNamesAnInput) {
  std::string titles;
  for (int i = 0; i < 20; ++i) titles += "titre\n";
  EXPECT_EQ(inputError(titles + "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;62;5;150\n"),
            "colonnes absentes de l'en-t\xC3\xAAte : Tamb, Pth, Rthj-air, Rthj-case, Tjmax (ou "
            "donnez la temp\xC3\xA9rature ambiante avec --tamb)");
  // With the separator known, the twentieth row is the last that may be the header.
  CheckOptions semicolon;
  semicolon.separator = ';';
  const std::string list = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;62;5;150\n";
  EXPECT_EQ(check(titles.substr(6) + list, semicolon).summary.computed, 1U);
  EXPECT_NE(inputError(titles + list, semicolon), "accepted");
  // The first row that names an input, though a later one names one too.
  for (const std::string units : {"",
                                  ";Tamb (\xC2\xB0"
                                  "C);;;\n"}) {
    try {
      check("Liste\nRef;Tamb;Rthj-air;Rthj-case;Tjmax\n" + units + "U1;25;62;5;150\n");
      ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
      EXPECT_EQ(error.line(), 2U);
      EXPECT_EQ(std::string(error.what()), "colonnes absentes de l'en-t\xC3\xAAte : Pth");
    }
  }
}

// Every verdict keeps Tj at most Tjmax - margin: the calculation is the core's
// with Tjmax lowered by it; a margin of 0 gives the bytes of no margin at all.
TEST(CheckParts, KeepsTheMarginBelowTjmax) {
  const std::string input =
      "Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n"
      "U1;25;2;62;5;150\n"
      "U2;25;10;50;4;150\n"
      "U3;25;1;100;4;125\n";
  const struct {
    double margin;
    std::vector<std::vector<std::string>> added;
  } cases[] = {
      {0, {{"Bon", "149"}, {"Dissipateur", "525", "7,5"}, {"Aucun", "125"}}},
      {2.5,
       {{"Dissipateur", "149", "55,25"},
        {"Dissipateur", "525", "7,25"},
        {"Dissipateur", "125", "92,5"}}},
      {25,
       {{"Dissipateur", "149", "44"}, {"Dissipateur", "525", "5"}, {"Dissipateur", "125", "70"}}},
      // Under Tjmax - 120 = 30 °C, U1 would need a heatsink of (30 - 25) / 2 - 6 < 0 °C/W.
      {120, {{"Impossible", "149"}, {"Impossible", "525"}, {"Impossible", "125"}}},
  };
  for (const auto& c : cases) {
    CheckOptions options;
    options.margin = marginOf(c.margin);
    const Checked checked = check(input, options);
    const auto added = addedCells(checked.output, ';');
    for (std::size_t row = 0; row < c.added.size(); ++row) {
      const auto& expected = c.added[row];
      for (std::size_t cell = 0; cell < expected.size(); ++cell) {
        EXPECT_EQ(added.at(row).at(cell), expected[cell]) << c.margin << " row " << row;
      }
    }
  }
  CheckOptions noMargin;
  noMargin.margin = marginOf(0.0);
  EXPECT_EQ(check(input, noMargin).output, check(input).output);
}

// The part's limits, with the margin, rounded down to the cent, in the file's
// decimal mark, after the four columns; one that is not finite is left empty.
TEST(CheckParts, AddsThePartsLimits) {
  const struct {
    std::string input;
    double margin;
    std::vector<std::string> limits;
  } cases[] = {
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;10;50;4;150\n", 0, {"2,5", "-350", "25"}},
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;10;50;4;150\n", 25, {"2", "-375", "20"}},
      {"Tamb,Pth,Rthj-air,Rthj-case,Tjmax\n25,2,62,5,150\n", 0, {"2.01", "26", "20.83"}},
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;62;5;150\n", 25, {"1,61", "1", "16,66"}},
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;0;0;150\n", 0, {"", "150", "125"}},
      // 0.3 / 0.1 is 2.9999999999999996 and 0.3 - 0.1 is 0.19999999999999998 in
      // binary: their 15 digits say 3 and 0.2, which are the limits.
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n0;1;0,1;0;0,3\n", 0, {"3", "0,2", "0,3"}},
      // A resistance below 0 puts no ceiling on the power.
      {"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;-62;-5;150\n", 0, {"", "274", ""}},
  };
  const std::vector<std::string> headers = {"Pmax sans dissipateur (W)",
                                            "Tamb max sans dissipateur (\xC2\xB0"
                                            "C)",
                                            "Pmax avec dissipateur parfait (W)"};
  for (const auto& c : cases) {
    CheckOptions options;
    options.margin = marginOf(c.margin);
    options.limits = true;
    const Checked checked = check(c.input, options);
    const char separator = c.input[4];
    const auto records = readBack(checked.output, separator);
    ASSERT_EQ(records.size(), 2U) << c.input;
    EXPECT_EQ(std::vector<std::string>(records[0].end() - 3, records[0].end()), headers);
    EXPECT_EQ(records[0].at(8),
              "D\xC3\xA9"
              "cision");
    EXPECT_EQ(std::vector<std::string>(records[1].end() - 3, records[1].end()), c.limits)
        << c.input << " margin " << c.margin;
    // Checked again, the seven columns are filled in place.
    EXPECT_EQ(check(checked.output, options).output, checked.output);
  }
}

// Rows with the same text under "Radiateur commun" share one heatsink, sized
// for all its parts: Rsa = min over i of (Tjmax_i - m - Tamb - P_i x (Rthj-case_i
// + 1)) / sum(P). Hand calculations.
TEST(CheckParts, SizesAHeatsinkThatSeveralPartsShare) {
  const std::string header = "Rep;Radiateur commun;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  const struct {
    std::string rows;
    double margin;
    std::vector<std::vector<std::string>> added;  // Verdict, Tj, limit
  } cases[] = {
      // Two identical parts: 1.25 °C/W, where each alone would allow 2.5.
      {"Q1;R1;50;20;40;1,5;150\nQ2;R1;50;20;40;1,5;150\n",
       0,
       {{"Dissipateur", "850", "1,25"}, {"Dissipateur", "850", "1,25"}}},
      // Two heatsinks whose rows take turns: each is found again by its name.
      {"A;R2;40;10;40;1,5;150\nQ1;R1;50;20;40;1,5;150\nB;R2;40;5;40;4;125\n"
       "Q2;R1;50;20;40;1,5;150\n",
       0,
       {{"Dissipateur", "440", "4"},
        {"Dissipateur", "850", "1,25"},
        {"Dissipateur", "240", "4"},
        {"Dissipateur", "850", "1,25"}}},
      // "1,500" is 1.5 as the file's other numbers show the decimal comma: its
      // heatsink is found once that mark is known.
      {"Q1;R1;50;20;40;1,500;150\nQ2;R1;50;20;40;1,5;150\n",
       0,
       {{"Dissipateur", "850", "1,25"}, {"Dissipateur", "850", "1,25"}}},
      // A mixed pair: 4 °C/W, set by B (Ts = 100, Tj of B = 125).
      {"A;R2;40;10;40;1,5;150\nB;R2;40;5;40;4;125\n",
       0,
       {{"Dissipateur", "440", "4"}, {"Dissipateur", "240", "4"}}},
      // Three 10 W parts: 2.5 °C/W; a part alone beside them, as without the column.
      {"T1;R3;50;10;40;1,5;150\nU1;;25;2;62;5;150\nT2; R3 ;50;10;40;1,5;150\n"
       "T3;R3;50;10;40;1,5;150\n",
       0,
       {{"Dissipateur", "450", "2,5"},
        {"Bon", "149", ""},
        {"Dissipateur", "450", "2,5"},
        {"Dissipateur", "450", "2,5"}}},
      // With a margin of 25: (150 - 25 - 50 - 50) / 40 = 0.625, rounded as the
      // core rounds its heatsink limit.
      {"Q1;R1;50;20;40;1,5;150\nQ2;R1;50;20;40;1,5;150\n",
       25,
       {{"Dissipateur", "850", "0,63"}, {"Dissipateur", "850", "0,63"}}},
      // Every part cool in free air: no heatsink.
      {"C1;R7;25;1;20;1;150\nC2;R7;25;1;20;1;150\n", 0, {{"Bon", "45", ""}, {"Bon", "45", ""}}},
      // No part above Tjmax - 25 in free air, C1 at it exactly: no heatsink, and
      // each row its own verdict, C1 none as alone.
      {"C1;R8;25;1;100;1;150\nC2;R8;25;1;20;1;150\n",
       25,
       {{"Aucun", "125", ""}, {"Bon", "45", ""}}},
      // (125 - 10 x 1.25) / 12 is 9.375 exactly: the core writes it as calculate
      // does, 125 / 12 less the shares of Rthj-case and the paste, 9.3749999...
      // in binary, so 9.37, on the safe side of the true limit.
      {"H1;R9;25;10;40;0,25;150\nH2;R9;25;2;40;0,25;150\n",
       0,
       {{"Dissipateur", "425", "9,37"}, {"Dissipateur", "105", "9,37"}}},
  };
  for (const auto& c : cases) {
    CheckOptions options;
    options.margin = marginOf(c.margin);
    options = surveyed(header + c.rows, options);
    const Checked checked = check(header + c.rows, options);
    EXPECT_EQ(checked.summary.failed, 0U) << c.rows;
    const auto added = addedCells(checked.output, ';');
    ASSERT_EQ(added.size(), c.added.size()) << c.rows;
    for (std::size_t row = 0; row < added.size(); ++row) {
      EXPECT_EQ(std::vector<std::string>(added[row].begin(), added[row].begin() + 3), c.added[row])
          << c.rows << " row " << row;
    }
  }
}

// A heatsink whose parts are in different ambients, or one of whose rows cannot
// be computed, or one of whose parts no heatsink can keep cool, gives no value
// to its other rows; read once, a list with the column is refused.
TEST(CheckParts, RefusesAHeatsinkItCannotSize) {
  const std::string input =
      "Rep;Radiateur commun;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n"
      "M1;R4;25;2;62;5;150\n"
      "M2;R4;30;2;62;5;150\n"
      "X1;R5;25;abc;62;5;150\n"
      "X2;R5;25;2;62;5;150\n"
      "H1;R6;25;1;20;1;150\n"
      "H2;R6;25;100;20;1;150\n"
      "N1;R10;25;-2;62;5;150\n"
      "N2;R10;25;20;62;5;150\n"
      "B1;R11;25;100;20;1;150\n"
      "B2;R11;25;200;20;1;150\n"
      "O1;R12;25;10;62;1e308;150\n"
      "O2;R12;25;1;62;5;150\n"
      // A second row of R5 that cannot be read: the others still name the first.
      "X3;R5;25;def;62;5;150\n"
      // A third part of R6, cool, after the one no heatsink can cool: that one is still named.
      "H3;R6;25;1;20;1;150\n";
  const Checked checked = checkWhole(input);
  const std::string ambientsDiffer =
      " : radiateur commun \xC2\xAB R4 \xC2\xBB : ses composants ne sont pas tous \xC3\xA0 la "
      "m\xC3\xAAme Tamb";
  const std::string rowNotComputed =
      "ligne 5 : radiateur commun \xC2\xAB R5 \xC2\xBB : la ligne 4 ne se calcule pas, et rien "
      "n'est donn\xC3\xA9 sans elle";
  const std::string partTooHot =
      " : radiateur commun \xC2\xAB R6 \xC2\xBB : la ligne 7 ne peut \xC3\xAAtre refroidie, "
      "m\xC3\xAAme par un radiateur parfait";
  const std::string negativePower =
      " : radiateur commun \xC2\xAB R10 \xC2\xBB : une puissance n\xC3\xA9gative \xC3\xA0 la "
      "ligne 8, or un radiateur ne re\xC3\xA7oit que la chaleur que ses composants lui donnent";
  const std::string overflow =
      " : radiateur commun \xC2\xAB R12 \xC2\xBB : d\xC3\xA9passement de capacit\xC3\xA9, une "
      "valeur est trop grande \xC3\xA0 la ligne 12";
  EXPECT_EQ(checked.problems,
            (std::vector<std::string>{
                "ligne 2" + ambientsDiffer, "ligne 3" + ambientsDiffer,
                "ligne 4, colonne D (Pth) : \xC2\xAB abc \xC2\xBB n'est pas un nombre",
                rowNotComputed, "ligne 6" + partTooHot, "ligne 8" + negativePower,
                "ligne 9" + negativePower, "ligne 12" + overflow, "ligne 13" + overflow,
                "ligne 14, colonne D (Pth) : \xC2\xAB def \xC2\xBB n'est pas un nombre",
                "ligne 15" + partTooHot}));
  EXPECT_EQ(addedCells(checked.output, ';').at(5).at(0), "Impossible");
  // B2 sets the heatsink, and B1 no heatsink could keep cool even alone.
  EXPECT_EQ(addedCells(checked.output, ';').at(8).at(0), "Impossible");
  EXPECT_EQ(addedCells(checked.output, ';').at(9).at(0), "Impossible");
  EXPECT_NE(inputError(input).find("un flux ne se lit qu'une fois"), std::string::npos);
}

TEST(DetectSeparator, ChoosesTheCommonestOutsideQuotes) {
  EXPECT_EQ(detectSeparator("a;b;c,d\n1,2,3,4,5"), ';');
  EXPECT_EQ(detectSeparator("a,b,c;d"), ',');
  EXPECT_EQ(detectSeparator("a\tb\tc,d"), '\t');
  EXPECT_EQ(detectSeparator("\"x;y;z\",b,c"), ',');
  EXPECT_EQ(detectSeparator("a;b,c"), ';');
  EXPECT_EQ(detectSeparator("alone"), ',');
  // A header spread over lines by a quoted cell is one record.
  EXPECT_EQ(detectSeparator("\"a\n;;;;\"\tb\tc\nx;y;z;w"), '\t');
}

}  // namespace
}  // namespace velmora::parts
