#include "verdict_fit.h"

#include <cmath>

namespace velmora::form {

VerdictFit fitVerdict(Size room, const WrapVerdict& wrap) {
  struct Try {
    int lines;
    int margin;
  };
  // Sizes are whole steps below the design size: counted, not summed, so that
  // no rounding of the sum skips the smallest.
  const auto sizes = static_cast<int>(
      std::floor((kDesignFont.pointSize - kSmallestVerdictPointSize) / kVerdictPointStep));
  for (const Try attempt : {Try{1, kOneLineMargin}, Try{2, kTwoLineMargin}}) {
    for (int step = 0; step <= sizes; ++step) {
      const double pointSize = kDesignFont.pointSize - step * kVerdictPointStep;
      const WrappedText wrapped = wrap(pointSize, room.width - 2 * attempt.margin);
      if (wrapped.lines <= attempt.lines && wrapped.height + 2 * attempt.margin <= room.height) {
        return {pointSize, wrapped.lines, attempt.margin};
      }
    }
  }
  const WrappedText smallest = wrap(kSmallestVerdictPointSize, room.width - 2 * kTwoLineMargin);
  return {kSmallestVerdictPointSize, smallest.lines, kTwoLineMargin};
}

}  // namespace velmora::form
