#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form_description.h"
#include "pixel_art.h"
#include "thermal_decision.h"

namespace velmora::form {

// The texts of the five fields a calculation reads, in UTF-8, as typed.
struct FieldTexts {
  std::string tamb;
  std::string pth;
  std::string rthjair;
  std::string rthjcase;
  std::string tmax;
};

// The texts of the fields kCalculationFields names, `textOf` giving the text of
// the field whose name it is given.
FieldTexts fieldTexts(const std::function<std::string(std::string_view fieldName)>& textOf);

// What the window shows after a click on "Faire le calcul". A calculation that
// cannot be made has an empty verdict, no picture and a French warning for a
// message box titled kTitle; a calculation that gives no verdict has all three
// empty. Every front-end shows exactly this and nothing of an earlier outcome.
struct CalculationOutcome {
  // Affich's new text, in UTF-8.
  std::string verdictText;
  // The one picture on show; every other picture is hidden.
  std::optional<Picture> picture;
  // Empty when the calculation was made.
  std::string warning;

  [[nodiscard]] bool failed() const { return !warning.empty(); }
};

// Whether the picture control `picture` is on show after `outcome`: only the
// one that draws the outcome's picture is.
bool pictureShown(const Control& picture, const CalculationOutcome& outcome);

// The picture shown beside a verdict of that kind; none for no verdict.
std::optional<Picture> pictureOfVerdict(VerdictKind kind);

// One calculation from the fields' texts, the numbers of the sentence written
// with the given decimal separator (UTF-8, as the desktop gives it). Never
// throws CalculationError: its failure is the outcome's warning.
CalculationOutcome outcomeOfCalculation(const FieldTexts& fields,
                                        std::string_view decimalSeparator);

}  // namespace velmora::form
