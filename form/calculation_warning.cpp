/*
 * Maps a failure's reason to the French message the window shows; Overflow, and any reason the
 * switch does not name, gets the overflow text.
 */
#include "calculation_warning.h"

namespace velmora::form {

std::string_view calculationWarning(CalculationError::Reason reason) {
  switch (reason) {
    case CalculationError::Reason::DivisionByZero:
      return "Division par zéro.\n\nLa puissance Pth vaut 0 : saisissez une puissance non nulle.";
    case CalculationError::Reason::Overflow:
      break;
  }
  return "Dépassement de capacité.\n\nUne valeur est trop grande : corrigez les nombres saisis.";
}

}  // namespace velmora::form
