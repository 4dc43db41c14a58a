/*
 * Sizes one heatsink shared by several parts. Each readable row passes through addPart, which adds
 * its power to the group's total, keeps the smallest headroom term with its row, flags an ambient
 * that differs from the first one and tracks whether every part stays cool in free air.
 * heatsinkLimit then divides that smallest term by the total power to get the largest allowed
 * heatsink-to-air resistance. Both limits use the final total, so they are only meaningful once
 * every row has been added.
 */
#include "shared_heatsink.h"

#include <algorithm>

#include "number_text.h"

namespace velmora::check {
namespace {

// Temperature headroom left once the margin, the ambient and the drop across junction-to-case and
// case-to-heatsink are taken away. For example, tmax 150, margin 10, tamb 40, pth 5 and a summed
// resistance of 3 give 150 - 10 - 40 - 15 = 85.
double term(const ThermalInputs& part, double margin) {
  return part.tmax - margin - part.tamb -
         part.pth * (part.rthjcase + static_cast<double>(RthCaseRad));
}

}  // namespace

// Counts the row without touching any sum, and keeps only the first unreadable row.
void HeatsinkGroup::addUnreadable(std::size_t row) {
  ++parts;
  if (!unreadableRow) unreadableRow = row;
}

void HeatsinkGroup::addPart(std::size_t row, const ThermalInputs& part, double margin) {
  ++parts;
  // Compared with the first readable part's ambient; once set, the flag stays set.
  if (tamb && *tamb != part.tamb) mixedAmbients = true;
  if (!tamb) tamb = part.tamb;
  totalPower += part.pth;
  const double partTerm = term(part, margin);
  // parts == 1 seeds the minimum when this is the group's first row. A later part replaces it only
  // if strictly smaller, so a tie keeps the earlier row.
  if (parts == 1 || partTerm < smallestTerm) {
    smallestTerm = partTerm;
    smallestTermRow = row;
  }
  // Strictly below Tjmax - m; one part that fails makes the flag false for good.
  allCoolInFreeAir = allCoolInFreeAir && part.tamb + part.rthjair * part.pth < part.tmax - margin;
}

double heatsinkLimitFor(const HeatsinkGroup& group, const ThermalInputs& part, double margin) {
  return roundToCents(term(part, margin) / group.totalPower);
}

double heatsinkLimit(const HeatsinkGroup& group) {
  return roundToCents(group.smallestTerm / group.totalPower);
}

Verdict heatsinkVerdict(double rthRadAir, std::string_view decimalSeparator) {
  // The negated comparison also catches zero and NaN, not only negative limits.
  if (!(rthRadAir > 0.0)) return {VerdictKind::Bad, "Changez de boitier ou de composant !!"};
  return {VerdictKind::Bof, "Radiateur avec p\xC3\xA2te thermique et RTHrad-air <" +
                                numberToText(rthRadAir, decimalSeparator) + "\xC2\xB0" + "C/W"};
}

}  // namespace velmora::check
