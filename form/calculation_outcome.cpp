/*
 * Bridges the window and the calculation core: fieldTexts gathers the five texts by field name,
 * outcomeOfCalculation runs decide and turns its verdict or CalculationError into texts and a
 * picture, and pictureShown tells each picture control whether to show.
 */
#include "calculation_outcome.h"

#include "calculation_warning.h"

namespace velmora::form {

FieldTexts fieldTexts(const std::function<std::string(std::string_view fieldName)>& textOf) {
  // Names bind by position in kCalculationFields, so its order decides which text fills each
  // member.
  const auto& [tamb, pth, rthjair, rthjcase, tmax] = kCalculationFields;
  return {.tamb = textOf(tamb),
          .pth = textOf(pth),
          .rthjair = textOf(rthjair),
          .rthjcase = textOf(rthjcase),
          .tmax = textOf(tmax)};
}

bool pictureShown(const Control& picture, const CalculationOutcome& outcome) {
  // The has_value test keeps a pictureless control hidden when the outcome has no picture, since
  // two empty optionals compare equal.
  return picture.picture.has_value() && picture.picture == outcome.picture;
}

std::optional<Picture> pictureOfVerdict(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::Good:
      return Picture::Handshake;
    case VerdictKind::Bof:
      return Picture::WarningTriangle;
    case VerdictKind::Bad:
      return Picture::BurningMatch;
    case VerdictKind::None:
      break;
  }
  return std::nullopt;
}

CalculationOutcome outcomeOfCalculation(const FieldTexts& fields,
                                        std::string_view decimalSeparator) {
  try {
    Verdict verdict = decide(fields.tamb, fields.pth, fields.rthjair, fields.rthjcase, fields.tmax,
                             decimalSeparator);
    return {.verdictText = std::move(verdict.text),
            .picture = pictureOfVerdict(verdict.kind),
            .warning = {}};
  } catch (const CalculationError& error) {
    return {.verdictText = {},
            .picture = std::nullopt,
            .warning = std::string(calculationWarning(error.reason()))};
  }
}

}  // namespace velmora::form
