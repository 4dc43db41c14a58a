#pragma once

#include <functional>

#include "form_description.h"

namespace velmora::form {

// A sentence as a verdict box lays it out in one font: the lines it wraps to and
// the pixels they take from the top of the first to the bottom of the last.
struct WrappedText {
  int lines = 0;
  int height = 0;
};

// How a front-end's verdict box wraps the sentence on show within the given
// width in pixels, in the window's font at the given size in points.
using WrapVerdict = std::function<WrappedText(double pointSize, int width)>;

// The font size in which the verdict box shows a sentence, the lines it then
// takes and the pixels the box keeps free on every side of the text.
struct VerdictFit {
  double pointSize = 0.0;
  int lines = 0;
  int margin = 0;
  bool operator==(const VerdictFit&) const = default;
};

// The smallest size a verdict is written in, and the step between sizes tried.
inline constexpr double kSmallestVerdictPointSize = 7.0;
inline constexpr double kVerdictPointStep = 0.25;

// One line keeps a pixel free round the text; two lines at the smallest size
// need that pixel too.
inline constexpr int kOneLineMargin = 1;
inline constexpr int kTwoLineMargin = 0;

// The largest size, from the window's font size down to the smallest in steps,
// at which the whole sentence fits the box's inside (room, in pixels) on one
// line; failing that, the largest at which it fits on two; failing that, two
// lines at the smallest size, the most the box can show.
VerdictFit fitVerdict(Size room, const WrapVerdict& wrap);

}  // namespace velmora::form
