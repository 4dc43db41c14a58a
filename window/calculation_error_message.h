#pragma once

#include <QString>

#include "calculation_error.h"

// What the user is told when a calculation cannot be made: the error's French
// name, then which input to correct.
QString calculationErrorMessage(velmora::CalculationError::Reason reason);
