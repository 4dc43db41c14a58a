#pragma once

#include <string_view>

#include "calculation_error.h"

namespace velmora::form {

// What the user is told, in UTF-8, when a calculation cannot be made: the
// error's French name, then which input to correct.
std::string_view calculationWarning(CalculationError::Reason reason);

}  // namespace velmora::form
