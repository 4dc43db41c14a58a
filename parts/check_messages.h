#pragma once

#include <string>
#include <string_view>

#include "exit_status.h"
#include "parts_check.h"

namespace velmora::parts {

// What a parts-list check tells its user, in French and UTF-8, the same from the
// command line and from the browser page. `inputName` is the list's name as the
// user gave it.

// A row that was not computed; `problem` is what the check reported for it.
std::string rowProblemMessage(std::string_view inputName, std::string_view problem);

// How many rows were not computed, when some were not.
std::string failedRowsMessage(std::string_view inputName, const CheckSummary& summary);

// Why the list cannot be used at all, and that nothing is written.
std::string unusableInputMessage(std::string_view inputName, const InputError& error);

// The list could not be read to its end, so nothing is written.
std::string interruptedReadMessage(std::string_view inputName);

// How a check that went through the whole list ends.
struct CheckEnding {
  // NothingWritten when the list was not read to its end, so that what was
  // written is to be thrown away.
  ExitStatus status;
  // What to tell the user last; empty when every row was computed.
  std::string message;

  [[nodiscard]] bool keepsOutput() const { return status != ExitStatus::NothingWritten; }
};

// The ending of a check whose summary is `summary`; `readFailed` says that a
// read of the list failed, which makes the summary count only part of it.
CheckEnding checkEnding(std::string_view inputName, const CheckSummary& summary, bool readFailed);

// What an exit status means for a list whose summary is `summary`, in a sentence
// for a user who sees no exit status (the browser page).
std::string exitStatusMeaning(ExitStatus status, const CheckSummary& summary);

// The check stopped on a fault of its own (out of memory), so nothing is written.
std::string stoppedCheckMessage(std::string_view inputName);

}  // namespace velmora::parts
