#pragma once

#include <string>

namespace velmora::web {

// The "Analyse" section under the window, which web/analysis.js fills after each
// calculation: the values as read, the margin field, the verdict with the margin,
// the limits and the chart of Tj against power with its figures as text.
std::string analysisSection();

}  // namespace velmora::web
