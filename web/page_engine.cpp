// What the page's script calls: one calculation from the fields' texts, and
// the size its sentence is shown in, each kept until the next so that the script
// reads its parts one at a time.
#include <emscripten/emscripten.h>

#include "calculation_outcome.h"
#include "verdict_fit.h"

// How the page lays the sentence on show out in the verdict box's font at a size
// in points, within a width in pixels: the page's script measures it in the
// browser (Module.wrapVerdict, given when the module is made).
// clang-format off
EM_JS(void, velmora_wrap_verdict_in_page, (double pointSize, int width, int* lines, int* height), {
  const wrapped = Module.wrapVerdict(pointSize, width);
  HEAP32[lines >> 2] = wrapped.lines;
  HEAP32[height >> 2] = wrapped.height;
});
// clang-format on

namespace {

velmora::form::CalculationOutcome& lastOutcome() {
  static velmora::form::CalculationOutcome outcome;
  return outcome;
}

velmora::form::VerdictFit& lastFit() {
  static velmora::form::VerdictFit fit;
  return fit;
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

// Finds the size for the sentence on show in a box whose inside is the given
// pixels; velmora_fit_* then tell it.
EMSCRIPTEN_KEEPALIVE void velmora_fit_verdict(int roomWidth, int roomHeight) {
  lastFit() = velmora::form::fitVerdict(
      {.width = roomWidth, .height = roomHeight}, [](double pointSize, int width) {
        velmora::form::WrappedText wrapped;
        velmora_wrap_verdict_in_page(pointSize, width, &wrapped.lines, &wrapped.height);
        return wrapped;
      });
}

EMSCRIPTEN_KEEPALIVE double velmora_fit_point_size() { return lastFit().pointSize; }
EMSCRIPTEN_KEEPALIVE int velmora_fit_margin() { return lastFit().margin; }
}
