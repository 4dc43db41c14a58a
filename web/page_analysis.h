#pragma once

#include <string>
#include <string_view>

#include "calculation_outcome.h"

namespace velmora::web {

// What the page's "Analyse" section shows after a calculation, as JSON for its
// script: every figure and sentence comes from here, written with the browser's
// decimal separator, so that the script holds no thermal formula.
//
//   calculated   false when the window's calculation failed: nothing else is
//                given and the section is emptied.
//   readings     the five values as the window read them: [{text, note}], the
//                note saying in words where a field's text was not wholly a number.
//   marginProblem  why the margin's text is no margin, or "".
//   verdict      the verdict with the margin, and limits, its three limits, in
//                words; both absent with a margin problem.
//   chart        the numbers of the chart of Tj against power, or null, and
//                `figures`, the same in sentences for screen readers.
std::string analysisJson(const form::FieldTexts& fields, std::string_view marginText,
                         std::string_view decimalSeparator);

}  // namespace velmora::web
