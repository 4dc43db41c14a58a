#include "verdict_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace form = velmora::form;

// A box that wraps anywhere: the sentence is widthPerPoint pixels wide per
// point of font size, each line lineHeightPerPoint pixels high per point, on
// whole pixels.
struct FakeSentence {
  double widthPerPoint;
  double lineHeightPerPoint;

  form::WrappedText operator()(double pointSize, int width) const {
    const double natural = pointSize * widthPerPoint;
    const int lines = std::max(1, static_cast<int>(std::ceil(natural / width)));
    return {lines, lines * static_cast<int>(std::ceil(pointSize * lineHeightPerPoint))};
  }
};

struct FitCase {
  const char* what;
  form::Size room;
  FakeSentence sentence;
  form::VerdictFit expected;
};

// Lines of this fake are 13 pixels high at 8.25 pt, 12 from 8 to 7.5 pt and
// 11 at 7.25 and 7 pt; the verdict box of the window is 287 x 23 inside.
constexpr double kLineHeight = 1.5;
const FitCase kFitCases[] = {
    {"short: the window's size", {287, 23}, {20.0, kLineHeight}, {8.25, 1, 1}},
    {"empty", {287, 23}, {0.0, kLineHeight}, {8.25, 1, 1}},
    // 293.6 pixels at 8 pt, 284.4 at 7.75 pt, within 287 less the margins.
    {"one line from 7.75 pt", {287, 23}, {36.7, kLineHeight}, {7.75, 1, 1}},
    // Two lines of 8.25 pt fit this taller box, but one line comes first.
    {"one line before two", {287, 40}, {36.0, kLineHeight}, {7.75, 1, 1}},
    // 286.3 pixels at 7 pt: one line only without its margin; two lines of 11
    // pixels fit from 7.25 pt.
    // 284.9 pixels at 7 pt, 295.1 at 7.25 pt: one line at the smallest size only.
    {"one line at the smallest size", {287, 23}, {40.7, kLineHeight}, {7.0, 1, 1}},
    {"two lines, without margin", {287, 23}, {40.9, kLineHeight}, {7.25, 2, 0}},
    // 285.5 pixels at 7 pt: within 287 less one margin, not less both.
    {"a pixel too wide with both margins", {287, 23}, {40.79, kLineHeight}, {7.25, 2, 0}},
    {"a box too low for the window's size", {287, 13}, {20.0, kLineHeight}, {7.25, 1, 1}},
    {"too long for two lines", {287, 23}, {90.0, kLineHeight}, {7.0, 3, 0}},
    {"a box too low for two lines", {287, 20}, {40.9, kLineHeight}, {7.0, 1, 0}},
};

TEST(VerdictFit, LargestSizeOnOneLineThenOnTwo) {
  for (const FitCase& each : kFitCases) {
    SCOPED_TRACE(each.what);
    const form::VerdictFit fit = form::fitVerdict(each.room, each.sentence);
    EXPECT_EQ(fit.pointSize, each.expected.pointSize);
    EXPECT_EQ(fit.lines, each.expected.lines);
    EXPECT_EQ(fit.margin, each.expected.margin);
  }
}

}  // namespace
