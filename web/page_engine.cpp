// What the page's script calls: one calculation from the fields' texts, kept
// until the next so that the script reads its parts one at a time.
#include <emscripten/emscripten.h>

#include "calculation_outcome.h"

namespace {

velmora::form::CalculationOutcome& lastOutcome() {
  static velmora::form::CalculationOutcome outcome;
  return outcome;
}

}  // namespace

extern "C" {

// The picture to show, as a velmora::form::Picture, or -1 for none.
EMSCRIPTEN_KEEPALIVE int velmora_calculate(const char* tamb, const char* pth, const char* rthjair,
                                           const char* rthjcase, const char* tmax,
                                           const char* decimalSeparator) {
  lastOutcome() = velmora::form::outcomeOfCalculation(
      {.tamb = tamb, .pth = pth, .rthjair = rthjair, .rthjcase = rthjcase, .tmax = tmax},
      decimalSeparator);
  const auto& picture = lastOutcome().picture;
  return picture ? static_cast<int>(*picture) : -1;
}

// The verdict's sentence, in UTF-8; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* velmora_verdict_text() {
  return lastOutcome().verdictText.c_str();
}

// The French warning of a calculation that could not be made, or empty.
EMSCRIPTEN_KEEPALIVE const char* velmora_warning() { return lastOutcome().warning.c_str(); }

}
