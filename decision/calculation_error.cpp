/*
 * Gives each error the message of its reason, which what() then returns.
 */
#include "calculation_error.h"

namespace velmora {
namespace {

const char* describe(CalculationError::Reason reason) {
  switch (reason) {
    case CalculationError::Reason::DivisionByZero:
      return "division by zero";
    case CalculationError::Reason::Overflow:
      return "overflow";
  }
  // Reached only by a value outside both enumerators, such as one cast from an integer.
  return "calculation error";
}

}  // namespace

CalculationError::CalculationError(Reason reason)
    : std::runtime_error(describe(reason)), reason_(reason) {}

}  // namespace velmora
