// What the page's parts panel calls for its words: velmora-check's own, so that
// the panel and the command line say the same.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

#include "check_messages.h"

extern "C" {

// What an exit status means for a list of `rows` rows, `failed` of which were
// not computed, in UTF-8.
EMSCRIPTEN_KEEPALIVE const char* velmora_check_status_meaning(int status, double rows,
                                                              double failed) {
  static std::string meaning;
  velmora::parts::CheckSummary summary;
  summary.rows = static_cast<std::size_t>(rows);
  summary.failed = static_cast<std::size_t>(failed);
  meaning =
      velmora::parts::exitStatusMeaning(static_cast<velmora::parts::ExitStatus>(status), summary);
  return meaning.c_str();
}

// What the panel says of a check that stopped on a fault of the worker's own.
EMSCRIPTEN_KEEPALIVE const char* velmora_check_stopped(const char* inputName) {
  static std::string message;
  message = velmora::parts::stoppedCheckMessage(inputName);
  return message.c_str();
}
}
