/*
 * Turns a calculation error's reason into the French text of its warning box, one fixed message
 * per reason.
 */
#include "calculation_error_message.h"

QString calculationErrorMessage(velmora::CalculationError::Reason reason) {
  switch (reason) {
    case velmora::CalculationError::Reason::DivisionByZero:
      return QStringLiteral(
          "Division par zéro.\n\nLa puissance Pth vaut 0 : saisissez une puissance non nulle.");
    case velmora::CalculationError::Reason::Overflow:
      // Falls through to the overflow text below.
      break;
  }
  return QStringLiteral(
      "Dépassement de capacité.\n\nUne valeur est trop grande : corrigez les nombres saisis.");
}
