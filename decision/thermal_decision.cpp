/*
 * Turns five thermal inputs into a verdict: readThermalInputs parses the field texts,
 * calculateFigures derives the free-air junction temperature and the admissible heatsink
 * resistance and picks a kind, calculate adds that kind's sentence, and decide chains the two for
 * raw texts. Each computed value passes through finite, so a non-finite one becomes an Overflow
 * CalculationError.
 */
#include "thermal_decision.h"

#include <cmath>
#include <utility>

#include "number_text.h"

namespace velmora {
namespace {

// Stops the calculation at the step that made an infinity or NaN.
double finite(double value) {
  if (!std::isfinite(value)) throw CalculationError(CalculationError::Reason::Overflow);
  return value;
}

std::string sentence(std::string_view opening, std::string_view number, std::string_view unit) {
  std::string text;
  text.reserve(opening.size() + number.size() + unit.size());
  return text.append(opening).append(number).append(unit);
}

}  // namespace

double junctionInFreeAir(const ThermalInputs& in) { return in.tamb + in.rthjair * in.pth; }

double junctionOnHeatsink(const ThermalInputs& in, double rthRadAir) {
  return in.tamb + in.pth * (in.rthjcase + static_cast<double>(RthCaseRad) + rthRadAir);
}

std::string freeAirSentence(double tj, std::string_view decimalSeparator) {
  return sentence("Montage sans dissipateur possible: Tj=", numberToText(tj, decimalSeparator),
                  "°C");
}

std::string heatsinkSentence(double rthRadAir, std::string_view decimalSeparator) {
  return sentence("Radiateur avec pâte thermique et RTHrad-air <",
                  numberToText(rthRadAir, decimalSeparator), "°C/W");
}

ThermalInputs readThermalInputs(std::string_view tamb, std::string_view pth,
                                std::string_view rthjair, std::string_view rthjcase,
                                std::string_view tmax) {
  ThermalInputs inputs;
  inputs.rthjcase = readFieldNumber(rthjcase);
  inputs.rthjair = readFieldNumber(rthjair);
  inputs.tmax = readFieldNumber(tmax);
  inputs.tamb = readFieldNumber(tamb);
  inputs.pth = readFieldNumber(pth);
  return inputs;
}

CalculationFigures calculateFigures(const ThermalInputs& in) {
  // Checked before the power test, so an overflowing free-air temperature is reported even when
  // the power is also 0.
  const double tj = finite(junctionInFreeAir(in));
  // The quotient comes before any test: a power of 0 fails even where the
  // verdict would not need it.
  if (in.pth == 0.0) throw CalculationError(CalculationError::Reason::DivisionByZero);
  const double quotient = finite(finite(in.tmax - in.tamb) / in.pth);
  const double raw = finite(quotient - in.rthjcase - static_cast<double>(RthCaseRad));
  // Example: Tamb 25, Pth 10, Tjmax 150 and Rthj-case 2 give a quotient of 12.5 and raw = 12.5 - 2
  // - 1 = 9.5 °C/W.
  const double rthRadAir = roundToCents(raw);

  // The three tests exclude one another, and tj exactly equal to Tjmax matches none, which leaves
  // None. With Rthj-air 50 in the example above, tj = 525 > 150 and 9.5 > 0, so the kind is Bof.
  VerdictKind kind = VerdictKind::None;
  if (tj < in.tmax) {
    kind = VerdictKind::Good;
  }
  if (tj > in.tmax && rthRadAir > 0.0) {
    kind = VerdictKind::Bof;
  }
  if (tj > in.tmax && !(rthRadAir > 0.0)) {
    kind = VerdictKind::Bad;
  }
  return {tj, rthRadAir, kind};
}

Calculation calculate(const ThermalInputs& in, std::string_view decimalSeparator) {
  const CalculationFigures figures = calculateFigures(in);
  Verdict verdict{figures.kind, {}};
  switch (figures.kind) {
    case VerdictKind::Good:
      verdict.text = freeAirSentence(figures.tj, decimalSeparator);
      break;
    case VerdictKind::Bof:
      verdict.text = heatsinkSentence(figures.rthRadAir, decimalSeparator);
      break;
    case VerdictKind::Bad:
      verdict.text = kChangePartSentence;
      break;
    // None keeps the empty text.
    case VerdictKind::None:
      break;
  }
  return {figures.tj, figures.rthRadAir, std::move(verdict)};
}

Verdict decide(std::string_view tamb, std::string_view pth, std::string_view rthjair,
               std::string_view rthjcase, std::string_view tmax,
               std::string_view decimalSeparator) {
  // Only the verdict is returned; the figures are dropped.
  return calculate(readThermalInputs(tamb, pth, rthjair, rthjcase, tmax), decimalSeparator).verdict;
}

}  // namespace velmora
