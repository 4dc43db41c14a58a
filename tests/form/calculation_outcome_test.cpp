/*
 * Tests the form layer that turns the window's five field texts into what the window shows.
 * outcomeOfCalculation runs the decision with the given separator and returns the verdict sentence
 * and the picture for its kind. On a failure it returns a warning from calculationWarning instead
 * of either. One table of cases feeds two tests: one checks the outcome, the other checks which
 * described controls show their picture. Two more tests tie pictureOfVerdict to the controls named
 * Good, Bof and Bad, and fieldTexts to the field names.
 */
#include "calculation_outcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_warning.h"
#include "form_description.h"

namespace {

namespace form = velmora::form;
using velmora::VerdictKind;
using Reason = velmora::CalculationError::Reason;

// what labels each case in failure messages through SCOPED_TRACE. picture and failure are empty
// when no picture or no failure is expected.
struct OutcomeCase {
  const char* what;
  form::FieldTexts fields;
  // The separator goes into the sentence whole, so a separator of several UTF-8 bytes appears
  // exactly as given.
  std::string_view separator;
  std::string_view verdictText;
  std::optional<form::Picture> picture;
  std::optional<Reason> failure;
};

// The fields in the window's order: Tamb, Pth, Rthj-air, Rthj-case, Tjmax.
const OutcomeCase kOutcomeCases[] = {
    {"no heatsink",
     {"25", "2", "62", "5", "150"},
     ".",
     "Montage sans dissipateur possible: Tj=149°C",
     form::Picture::Handshake,
     std::nullopt},
    {"heatsink, the desktop's comma",
     {"25", "10", "62", "5", "150"},
     ",",
     "Radiateur avec pâte thermique et RTHrad-air <6,5°C/W",
     form::Picture::WarningTriangle,
     std::nullopt},
    {"a separator of several bytes",
     {"25", "10", "62", "5", "150"},
     "٫",
     "Radiateur avec pâte thermique et RTHrad-air <6٫5°C/W",
     form::Picture::WarningTriangle,
     std::nullopt},
    {"no heatsink will do",
     {"25", "30", "62", "5", "150"},
     ".",
     "Changez de boitier ou de composant !!",
     form::Picture::BurningMatch,
     std::nullopt},
    // Tj equals Tjmax: no verdict answers, and nothing is wrong either.
    {"no verdict", {"25", "1", "125", "5", "150"}, ".", "", std::nullopt, std::nullopt},
    {"a power of 0", {"25", "0", "62", "5", "150"}, ".", "", std::nullopt, Reason::DivisionByZero},
    {"an empty power", {"25", "", "62", "5", "150"}, ".", "", std::nullopt, Reason::DivisionByZero},
    {"a value beyond the doubles",
     {"25", "2", "62", "5", "1e400"},
     ".",
     "",
     std::nullopt,
     Reason::Overflow},
    {"a result beyond the doubles",
     {"25", "1e300", "1e300", "5", "150"},
     ".",
     "",
     std::nullopt,
     Reason::Overflow},
};

TEST(CalculationOutcome, ShowsTheVerdictAndItsPictureOrTheWarningAlone) {
  for (const OutcomeCase& each : kOutcomeCases) {
    SCOPED_TRACE(each.what);
    const form::CalculationOutcome outcome =
        form::outcomeOfCalculation(each.fields, each.separator);
    EXPECT_EQ(outcome.verdictText, each.verdictText);
    EXPECT_EQ(outcome.picture, each.picture);
    // A failed outcome has an empty sentence and no picture. A no-verdict outcome has neither of
    // those and no warning either.
    EXPECT_EQ(outcome.failed(), each.failure.has_value());
    // Cases that do not fail must carry an empty warning.
    EXPECT_EQ(outcome.warning,
              each.failure ? std::string(form::calculationWarning(*each.failure)) : std::string());
  }
}

// The window shows a verdict's picture by showing the control that holds it:
// each verdict's picture is the one its namesake control draws.
TEST(CalculationOutcome, EachVerdictsPictureIsTheOneItsControlDraws) {
  const std::pair<VerdictKind, std::string_view> kinds[] = {
      {VerdictKind::Good, "Good"}, {VerdictKind::Bof, "Bof"}, {VerdictKind::Bad, "Bad"}};
  for (const auto& [kind, name] : kinds) {
    // Checked first so that two empty optionals cannot pass the next comparison.
    ASSERT_TRUE(form::pictureOfVerdict(kind).has_value()) << name;
    EXPECT_EQ(form::pictureOfVerdict(kind), form::control(name).picture) << name;
  }
  EXPECT_EQ(form::pictureOfVerdict(VerdictKind::None), std::nullopt);
}

// Each field's text lands where the calculation takes that field's value.
TEST(CalculationOutcome, TakesEachFieldsTextFromTheFieldOfThatName) {
  // The lambda answers each name with text that names it, so a field read from the wrong name
  // shows in its text.
  const form::FieldTexts fields =
      form::fieldTexts([](std::string_view name) { return "text of " + std::string(name); });
  EXPECT_EQ(fields.tamb, "text of Tamb");
  EXPECT_EQ(fields.pth, "text of Pth");
  EXPECT_EQ(fields.rthjair, "text of Rthjair");
  EXPECT_EQ(fields.rthjcase, "text of Rthjcase");
  EXPECT_EQ(fields.tmax, "text of Tmax");
}

// After a verdict only its namesake picture is on show; after no verdict or a
// failed calculation, none is.
TEST(CalculationOutcome, ShowsOnlyThePictureOfTheVerdict) {
  for (const OutcomeCase& each : kOutcomeCases) {
    SCOPED_TRACE(each.what);
    const form::CalculationOutcome outcome =
        form::outcomeOfCalculation(each.fields, each.separator);
    std::vector<std::string_view> shown;
    // Every described control is asked, so a picture shown by any other control also fails the
    // test.
    for (const form::Control& control : form::kControls) {
      if (form::pictureShown(control, outcome)) shown.push_back(control.name);
    }
    // Each picture expects only its namesake control; no picture expects none at all.
    const std::vector<std::string_view> expected =
        each.picture == form::Picture::Handshake         ? std::vector<std::string_view>{"Good"}
        : each.picture == form::Picture::WarningTriangle ? std::vector<std::string_view>{"Bof"}
        : each.picture == form::Picture::BurningMatch    ? std::vector<std::string_view>{"Bad"}
                                                         : std::vector<std::string_view>{};
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
