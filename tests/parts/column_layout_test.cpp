#include "column_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "csv_parser.h"

namespace velmora::parts {
namespace {

// A header line, cells separated by ";", read as the program reads it.
CsvRecord header(const std::string& line) {
  CsvParser parser(';');
  CsvRecord record;
  std::string_view text = line;
  if (!parser.parse(text, record)) parser.finish(record);
  return record;
}

TEST(HeaderKey, IgnoresCaseAccentsPunctuationAndUnits) {
  const std::pair<const char*, const char*> cases[] = {
      {"Rthj-air", "rthjair"},
      {"RTHJ AIR", "rthjair"},
      {" rthj_air (\xC2\xB0"
       "C/W)",
       "rthjair"},
      {"Tj max [\xC2\xB0"
       "C]",
       "tjmax"},
      {"Décision", "decision"},
      {"\xC3\x89L\xC3\x88VE \xC5\x92UVRE", "eleveoeuvre"},
      {"(note)", "note"},  // a name that is all brackets keeps them as its name
      {"Pth (W) ", "pth"},
      // Brackets that words follow are part of the name, not its unit.
      {"Pth (W) ancienne fiche", "pthwanciennefiche"},
  };
  for (const auto& [text, key] : cases) EXPECT_EQ(headerKey(text), key) << text;
}

// A cell is an input column only when its text names one; a cell that names
// nothing is the user's, however many there are.
TEST(QuantityNamed, NamesOnlyWhatTheTextNames) {
  const std::pair<const char*, std::optional<Quantity>> cases[] = {
      {"Tamb", Quantity::Tamb},
      {"PTH (W)", Quantity::Pth},
      {"Tj max (\xC2\xB0"
       "C)",
       Quantity::Tmax},
      {"Tmax", Quantity::Tmax},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"-", std::nullopt},
      {" (W)", std::nullopt},
      {"Tj", std::nullopt},
      {"Pth max", std::nullopt},
      {"Pth (W) ancienne fiche", std::nullopt},
  };
  for (const auto& [text, quantity] : cases) EXPECT_EQ(quantityNamed(text), quantity) << text;
}

// Each input is found by its label in the window, which the help lists, and by
// each of its header words, with its unit after it; no two inputs share a word.
TEST(QuantityNamed, NamesEachInputByItsLabelAndHeaderWords) {
  for (const InputDescription& input : kInputs) {
    EXPECT_EQ(quantityNamed(input.label), input.input) << input.label;
    EXPECT_FALSE(input.usedHeaderWords().empty()) << input.label;
    for (const std::string_view word : input.usedHeaderWords()) {
      EXPECT_EQ(quantityNamed(std::string(word) + " (" + std::string(input.unit()) + ")"),
                input.input)
          << word;
    }
  }
}

// The units a column's numbers may carry: the window's, and kelvins per watt
// beside degrees per watt.
TEST(UnitsOf, GivesEachColumnTheWindowsUnitAndKelvinsForResistances) {
  const std::string_view celsius =
      "\xC2\xB0"
      "C";
  const std::string_view celsiusPerWatt =
      "\xC2\xB0"
      "C/W";
  const std::pair<Quantity, std::vector<std::string_view>> cases[] = {
      {Quantity::Tamb, {celsius}},
      {Quantity::Pth, {"W"}},
      {Quantity::Rthjair, {celsiusPerWatt, "K/W"}},
      {Quantity::Rthjcase, {celsiusPerWatt, "K/W"}},
      {Quantity::Tmax, {celsius}},
  };
  for (const auto& [quantity, units] : cases) {
    const std::span<const std::string_view> given = unitsOf(quantity);
    EXPECT_EQ(std::vector(given.begin(), given.end()), units) << units.front();
  }
}

TEST(ColumnLayout, FindsInputsInAnyOrderAndAddsColumnsAfterTheFilesOwn) {
  const ColumnLayout layout(header("Ref;TJMAX;pth;Note;Rthj-case;tamb;RTHJ-AIR (°C/W)"), false);
  EXPECT_EQ(layout.input(Quantity::Tamb), 5U);
  EXPECT_EQ(layout.input(Quantity::Pth), 2U);
  EXPECT_EQ(layout.input(Quantity::Rthjair), 6U);
  EXPECT_EQ(layout.input(Quantity::Rthjcase), 4U);
  EXPECT_EQ(layout.input(Quantity::Tmax), 1U);
  EXPECT_EQ(layout.inputHeader(Quantity::Pth), "pth");
  EXPECT_EQ(layout.output(Added::Verdict), 7U);
  EXPECT_EQ(layout.output(Added::Sentence), 10U);
  EXPECT_EQ(layout.outputWidth(), 11U);
  EXPECT_EQ(layout.addedAt(8), Added::Tj);
  EXPECT_FALSE(layout.addedAt(3));
}

// Where the added columns go: in place only when the header ends with exactly
// the four the program writes, in its order; after the user's columns otherwise.
TEST(ColumnLayout, FillsTheProgramsOwnColumnsOnlyWhereTheHeaderEndsWithThem) {
  const std::string inputs = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax";
  const std::string added = "Verdict;Tj (°C);Rthrad-air max (°C/W);Décision";
  const std::pair<std::string, std::size_t> cases[] = {
      {inputs + ";" + added, 5},
      {"Ref;" + inputs + ";Note;" + added, 7},
      // The user's own columns of the same names, elsewhere or otherwise written.
      {"Verdict;" + inputs + ";Décision;Tj;Comment", 9},
      {inputs + ";" + added + ";Comment", 10},
      {inputs + ";Tj (°C);Verdict;Rthrad-air max (°C/W);Décision", 9},
      {inputs + ";verdict;Tj (°C);Rthrad-air max (°C/W);Décision", 9},
  };
  for (const auto& [line, firstAdded] : cases) {
    const CsvRecord record = header(line);
    const ColumnLayout layout(record, false);
    EXPECT_EQ(layout.output(Added::Verdict), firstAdded) << line;
    EXPECT_EQ(layout.output(Added::Sentence), firstAdded + 3) << line;
    EXPECT_EQ(layout.outputWidth(), std::max(record.size(), firstAdded + 4)) << line;
  }
}

TEST(ColumnLayout, NamesMissingAndRepeatedColumns) {
  const auto message = [](const std::string& line, bool tambGiven) -> std::string {
    try {
      ColumnLayout layout(header(line), tambGiven);
      return "accepted";
    } catch (const HeaderError& error) {
      return error.what();
    }
  };
  EXPECT_EQ(message("Ref;Pth;Tjmax", false),
            "colonnes absentes de l'en-t\xC3\xAAte : Tamb, Rthj-air, Rthj-case (ou donnez la "
            "temp\xC3\xA9rature ambiante avec --tamb)");
  EXPECT_EQ(message("Pth;Rthj-air;Rthj-case;Tjmax", true), "accepted");
  // The ambient given elsewhere stands for Tamb only.
  EXPECT_EQ(message("Pth;Rthj-air;Tjmax", true),
            "colonnes absentes de l'en-t\xC3\xAAte : Rthj-case");
  EXPECT_EQ(message("Pth;Rthj-air;Rthj-case;Tjmax;Tmax;Tamb;P th", false),
            "colonnes en double dans l'en-t\xC3\xAAte : Tjmax, Pth");
  // Cells that name nothing are the user's, not every input at once.
  EXPECT_EQ(message(";Tamb;Pth;#;Rthj-air;-;Rthj-case;Tjmax;", false), "accepted");
  EXPECT_EQ(message("Ref;-;Pth;Rthj-air;Rthj-case;Tjmax", true), "accepted");
  EXPECT_EQ(message("Ref;-;#;;Rthj-case;Tjmax", false),
            "colonnes absentes de l'en-t\xC3\xAAte : Tamb, Pth, Rthj-air (ou donnez la "
            "temp\xC3\xA9rature ambiante avec --tamb)");
  // A column repeated many times is named once.
  std::string many = "Tamb;Rthj-air;Rthj-case;Tjmax";
  for (int i = 0; i < 1000; ++i) many += ";Pth";
  EXPECT_EQ(message(many, false), "colonnes en double dans l'en-t\xC3\xAAte : Pth");
}

TEST(Excerpt, CutsALongTextAfterAWholeCharacter) {
  EXPECT_EQ(excerpt("12 W"), "12 W");
  EXPECT_EQ(excerpt(std::string(60, 'z')), std::string(60, 'z'));
  const std::string accents(100, 'e');
  std::string text = std::string(59, 'x') + "\xC3\xA9" + accents;
  EXPECT_EQ(excerpt(text), std::string(59, 'x') + "…");
  EXPECT_EQ(excerpt(std::string(200, 'y')), std::string(60, 'y') + "…");
}

TEST(ColumnLetters, NamesColumnsAsSpreadsheetsDo) {
  EXPECT_EQ(columnLetters(0), "A");
  EXPECT_EQ(columnLetters(25), "Z");
  EXPECT_EQ(columnLetters(26), "AA");
  EXPECT_EQ(columnLetters(51), "AZ");
  EXPECT_EQ(columnLetters(52), "BA");
  EXPECT_EQ(columnLetters(701), "ZZ");
  EXPECT_EQ(columnLetters(702), "AAA");
}

}  // namespace
}  // namespace velmora::parts
