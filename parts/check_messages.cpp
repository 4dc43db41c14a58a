/*
 * Builds the French messages a parts-list check shows its user from the list's name, its
 * CheckSummary and an InputError. checkEnding decides how a whole check ends: a failed read
 * outranks every count, then no failed rows means success with no message, else the count of
 * failed rows is reported. exitStatusMeaning turns an exit status into a sentence for a user who
 * never sees one.
 */
#include "check_messages.h"

namespace velmora::parts {

std::string rowProblemMessage(std::string_view inputName, std::string_view problem) {
  return std::string(inputName) + ", " + std::string(problem);
}

std::string failedRowsMessage(std::string_view inputName, const CheckSummary& summary) {
  return std::string(inputName) + " : " + std::to_string(summary.failed) + " ligne(s) sur " +
         std::to_string(summary.rows) + " non calculée(s)";
}

std::string unusableInputMessage(std::string_view inputName, const InputError& error) {
  const std::string where =
      error.line() > 0 ? ", ligne " + std::to_string(error.line()) : std::string();
  return std::string(inputName) + where + " : " + error.what() + " ; rien n'est écrit";
}

std::string interruptedReadMessage(std::string_view inputName) {
  return "« " + std::string(inputName) + " » : lecture interrompue, rien n'est écrit";
}

CheckEnding checkEnding(std::string_view inputName, const CheckSummary& summary, bool readFailed) {
  // The read failure is tested first because the summary then counts only part of the list, so
  // even zero failed rows must not count as success.
  if (readFailed) return {ExitStatus::NothingWritten, interruptedReadMessage(inputName)};
  if (summary.failed == 0) return {ExitStatus::Success, {}};
  return {ExitStatus::SomeRowsNotComputed, failedRowsMessage(inputName, summary)};
}

std::string exitStatusMeaning(ExitStatus status, const CheckSummary& summary) {
  const std::string rows = std::to_string(summary.rows);
  switch (status) {
    case ExitStatus::Success:
      return "Toutes les lignes sont calculées (" + rows + " ligne(s)).";
    case ExitStatus::SomeRowsNotComputed:
      return std::to_string(summary.failed) + " ligne(s) sur " + rows +
             " n'ont pas pu être calculées : le fichier vérifié dit pourquoi dans sa colonne "
             "Verdict.";
    case ExitStatus::NothingWritten:
      // NothingWritten, and any value outside the enumeration, falls through to the sentence after
      // the switch.
      break;
  }
  return "La liste n'est pas vérifiée : rien n'est écrit.";
}

std::string stoppedCheckMessage(std::string_view inputName) {
  return "« " + std::string(inputName) + " » : la vérification s'est arrêtée, rien n'est écrit";
}

}  // namespace velmora::parts
