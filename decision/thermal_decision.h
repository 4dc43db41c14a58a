#pragma once

// The calculation core. `decide` is the window's calculation and stays as it is;
// beside it, for the parts list and the page's analysis:
//   safety_margin.h   SafetyMargin::ofDegrees(m) (finite, at least 0, else none);
//                     calculateWithMargin / decideWithMargin, calculate's and
//                     decide's with Tjmax - m, theirs exactly for m = 0.
//                     calculateFiguresWithMargin, the same without the
//                     sentence (calculateFigures beside calculate), for a
//                     caller that only asks whether and how a part is cooled.
//   part_limits.h     partLimits(inputs, margin): the greatest power and ambient in
//                     free air and the greatest power with a perfect heatsink,
//                     rounded down to the cent, absent where none exists.
//   shared_heatsink.h SharedHeatsink(margin): add() each part of one heatsink in
//                     turn, then verdict(): kind, rthRadAir, the part that sets it
//                     or must change, or the problem (ambients that differ, a
//                     negative power, powers adding up to 0, overflow). It keeps
//                     no part: a list is read with the memory of one accumulator
//                     per heatsink, and a second pass over the rows writes each
//                     row with its heatsink's verdict.
//   Below: junctionInFreeAir, junctionOnHeatsink, and the verdicts' sentences
//   (freeAirSentence, heatsinkSentence, kChangePartSentence), written once here.
//   number_text.h     roundDownToCents; readFieldNumberWholly, which tells whether
//                     a field's text was wholly the number read.
//   calculation_inputs.h
//                     kInputs: each input's field name, label, units, header
//                     words and text at start, for the windows, the page and
//                     velmora-check.

#include <cstdint>
#include <string>
#include <string_view>

#include "calculation_error.h"

namespace velmora {

enum class VerdictKind { Good, Bof, Bad, None };

// The outcome of one calculation; the text is empty for None.
struct Verdict {
  VerdictKind kind;
  std::string text;
};

// The five inputs, in °C, W and °C/W, as read from their fields.
struct ThermalInputs {
  double tamb = 0.0;
  double pth = 0.0;
  double rthjair = 0.0;
  double rthjcase = 0.0;
  double tmax = 0.0;
};

// Case-to-heatsink resistance of a mounting with thermal paste, in °C/W.
inline constexpr std::int16_t RthCaseRad = 1;

// Reads the five field texts with readFieldNumber, in the order Rthjcase,
// Rthjair, Tmax, Tamb, Pth (the first overflow met is the one reported).
ThermalInputs readThermalInputs(std::string_view tamb, std::string_view pth,
                                std::string_view rthjair, std::string_view rthjcase,
                                std::string_view tmax);

// The junction temperature of a part in free air, Tamb + Rthj-air x Pth, and on a
// heatsink of `rthRadAir` on paste, Tamb + Pth x (Rthj-case + RthCaseRad + rthRadAir),
// both in °C and not rounded.
double junctionInFreeAir(const ThermalInputs& in);
double junctionOnHeatsink(const ThermalInputs& in, double rthRadAir);

// The sentences of the verdicts, their number written with the given separator:
// no heatsink needed at that junction temperature; a heatsink on paste under that
// heatsink-to-air resistance; and a part that no heatsink can keep cool.
std::string freeAirSentence(double tj, std::string_view decimalSeparator);
std::string heatsinkSentence(double rthRadAir, std::string_view decimalSeparator);
inline constexpr std::string_view kChangePartSentence = "Changez de boitier ou de composant !!";

// One calculation: the junction temperature without heatsink, the admissible
// heatsink-to-air resistance rounded to cents, and the verdict they give.
struct Calculation {
  double tj;
  double rthRadAir;
  Verdict verdict;
};

// Computes from five numbers already read; the numbers in the sentence are
// written with the given decimal separator. Throws CalculationError as decide.
Calculation calculate(const ThermalInputs& in, std::string_view decimalSeparator = ".");

// calculate's figures and verdict kind, without writing its sentence: for a
// caller that only needs to know the verdict, or whether it can be made.
// Throws as calculate.
struct CalculationFigures {
  double tj;
  double rthRadAir;
  VerdictKind kind;
};
CalculationFigures calculateFigures(const ThermalInputs& in);

// Chooses the verdict for the five field texts. The numbers in the sentence are
// written with the given decimal separator.
// Throws CalculationError: DivisionByZero when the power reads as 0 (even where
// the verdict would not need the quotient), Overflow when a value read or
// computed is not finite.
Verdict decide(std::string_view tamb, std::string_view pth, std::string_view rthjair,
               std::string_view rthjcase, std::string_view tmax,
               std::string_view decimalSeparator = ".");

}  // namespace velmora
