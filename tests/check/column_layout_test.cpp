/*
 * Checks how a header row becomes a column map. headerKey reduces each header to a key for
 * comparison. ColumnLayout matches the five input quantities by that key in any order, fills added
 * columns the header already names, and appends the others after the file's own columns. It throws
 * HeaderError naming missing or repeated inputs. columnLetters gives the letter name spreadsheets
 * use for a zero-based column index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column_layout.h"

namespace velmora::check {
namespace {

// Each pair is a raw header and its key: case and accents are folded away, blanks, hyphens and
// underscores vanish, and a trailing bracketed unit is dropped.
TEST(HeaderKey, IgnoresCaseAccentsPunctuationAndUnits) {
  const std::pair<const char*, const char*> cases[] = {
      {"Rthj-air", "rthjair"},
      {"RTHJ AIR", "rthjair"},
      {" rthj_air (\xC2\xB0" "C/W)", "rthjair"},
      {"Tj max [\xC2\xB0" "C]", "tjmax"},
      {"Décision", "decision"},
      {"\xC3\x89L\xC3\x88VE \xC5\x92UVRE", "eleveoeuvre"},
      {"(note)", "note"},  // a name that is all brackets keeps them as its name
  };
  for (const auto& [header, key] : cases) EXPECT_EQ(headerKey(header), key) << header;
}

TEST(ColumnLayout, FindsInputsInAnyOrderAndAddsColumnsAfterTheFilesOwn) {
  const std::vector<std::string> headers = {"Ref", "TJMAX", "pth", "Note", "Rthj-case",
                                            "tamb", "RTHJ-AIR (°C/W)"};
  // The second argument false means no ambient temperature was given elsewhere, so Tamb must come
  // from the header.
  const ColumnLayout layout(headers, false);
  EXPECT_EQ(layout.input(Quantity::Tamb), 5U);
  EXPECT_EQ(layout.input(Quantity::Pth), 2U);
  // The unit in brackets is dropped by headerKey, so this header still matches Rthj-air.
  EXPECT_EQ(layout.input(Quantity::Rthjair), 6U);
  EXPECT_EQ(layout.input(Quantity::Rthjcase), 4U);
  EXPECT_EQ(layout.input(Quantity::Tmax), 1U);
  EXPECT_EQ(layout.inputHeader(Quantity::Pth), "pth");
  // The seven headers take indexes 0 to 6, so the four added columns follow at 7 to 10: Verdict,
  // Tj, the heatsink resistance and the sentence, for a width of 11.
  EXPECT_EQ(layout.output(Added::Verdict), 7U);
  EXPECT_EQ(layout.output(Added::Sentence), 10U);
  EXPECT_EQ(layout.outputWidth(), 11U);
  EXPECT_EQ(layout.addedAt(8), Added::Tj);
  // Index 3 is the file's own Note column, so no added column sits there.
  EXPECT_FALSE(layout.addedAt(3));
}

TEST(ColumnLayout, FillsAddedColumnsTheFileAlreadyHas) {
  const std::vector<std::string> headers = {"Verdict", "Tamb", "Pth", "Rthj-air", "Rthj-case",
                                            "Tmax", "Décision", "Comment"};
  const ColumnLayout layout(headers, false);
  // Verdict at 0 and the sentence at 6 (its header "Décision" matches by key) are filled in place;
  // Tj and RthRadAir are absent and go after Comment, at 8 and 9.
  EXPECT_EQ(layout.output(Added::Verdict), 0U);
  EXPECT_EQ(layout.output(Added::Sentence), 6U);
  EXPECT_EQ(layout.output(Added::Tj), 8U);
  EXPECT_EQ(layout.output(Added::RthRadAir), 9U);
  EXPECT_EQ(layout.outputWidth(), 10U);
}

TEST(ColumnLayout, NamesMissingAndRepeatedColumns) {
  // Gives the HeaderError text, or "accepted" when the layout is built.
  const auto message = [](std::vector<std::string> headers, bool tambGiven) -> std::string {
    try {
      ColumnLayout layout(headers, tambGiven);
      return "accepted";
    } catch (const HeaderError& error) {
      return error.what();
    }
  };
  // Tamb, Rthj-air and Rthj-case are all absent and named in one message, with the hint that the
  // ambient temperature can be given with --tamb.
  EXPECT_EQ(message({"Ref", "Pth", "Tjmax"}, false),
            "colonnes absentes de l'en-t\xC3\xAAte : Tamb, Rthj-air, Rthj-case (ou donnez la "
            "temp\xC3\xA9rature ambiante avec --tamb)");
  // With tambGiven true, a header without Tamb is accepted.
  EXPECT_EQ(message({"Pth", "Rthj-air", "Rthj-case", "Tjmax"}, true), "accepted");
  // "Tmax" counts as the same quantity as "Tjmax" and "P th" keys to "pth", so both are repeats;
  // each is named by its first header.
  EXPECT_EQ(message({"Pth", "Rthj-air", "Rthj-case", "Tjmax", "Tmax", "Tamb", "P th"}, false),
            "colonnes en double dans l'en-t\xC3\xAAte : Tjmax, Pth");
}

// Letters count in bijective base 26: 25 is Z, 26 is AA, and 701 = 26 + 26 × 26 − 1 is ZZ, the
// last two-letter name.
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
}  // namespace velmora::check
