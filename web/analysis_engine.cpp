// What the page's "Analyse" section calls: the analysis of the window's last
// calculation with a margin, kept until the next call so that the script reads it.
#include <emscripten/emscripten.h>

#include <string>

#include "page_analysis.h"

extern "C" {

// The analysis as JSON (web/page_analysis.h), in UTF-8.
EMSCRIPTEN_KEEPALIVE const char* velmora_analysis(const char* tamb, const char* pth,
                                                  const char* rthjair, const char* rthjcase,
                                                  const char* tmax, const char* margin,
                                                  const char* decimalSeparator) {
  static std::string analysis;
  analysis = velmora::web::analysisJson(
      {.tamb = tamb, .pth = pth, .rthjair = rthjair, .rthjcase = rthjcase, .tmax = tmax}, margin,
      decimalSeparator);
  return analysis.c_str();
}
}
