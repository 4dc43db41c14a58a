/*
 * Turns the user's CheckOptions into what reading needs before the input's start is seen, and into
 * the row settings once the file's decimal marks are known.
 */
#include "check_settings.h"

#include <string_view>

namespace velmora::parts {

InputHints hintsOf(const CheckOptions& options) {
  return {.separator = options.separator,
          .encoding = options.encoding,
          .tambGiven = options.tamb.has_value(),
          .withLimits = options.limits};
}

RowSettings settingsOf(const CheckOptions& options, const DecimalMarks& marks,
                       std::array<char, 1>& decimalMark) {
  // settings.decimalMark is a view into the caller's one-character array, so that array must
  // outlive the returned settings.
  decimalMark = {marks.written};
  RowSettings settings;
  settings.decimalMark = std::string_view(decimalMark.data(), decimalMark.size());
  settings.marks = marks;
  settings.tamb = options.tamb;
  settings.margin = options.margin;
  settings.limits = options.limits;
  return settings;
}

}  // namespace velmora::parts
