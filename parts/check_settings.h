#pragma once

#include <array>

#include "decimal_mark.h"
#include "input_format.h"
#include "parts_check.h"
#include "row_check.h"

namespace velmora::parts {

// What the options tell of an input before its start is read.
InputHints hintsOf(const CheckOptions& options);

// How the rows of a list are read and their results written. `decimalMark`
// holds the written mark the settings point to.
RowSettings settingsOf(const CheckOptions& options, const DecimalMarks& marks,
                       std::array<char, 1>& decimalMark);

}  // namespace velmora::parts
