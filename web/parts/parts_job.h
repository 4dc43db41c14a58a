#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "chunk_output.h"
#include "exit_status.h"
#include "parts_check.h"

namespace velmora::web {

// Takes one message for the user, in French and UTF-8.
using MessageSink = std::function<void(std::string_view message)>;

// How a parts list's check ended: `status` is velmora-check's exit status; with
// NothingWritten, what was written is to be thrown away.
struct PartsListOutcome {
  parts::ExitStatus status = parts::ExitStatus::NothingWritten;
  parts::CheckSummary summary;
};

// What the panel's controls hold, as typed or chosen: velmora-check's options.
struct PanelChoices {
  // The ambient temperature field, for a list without a Tamb column and its
  // empty cells: --tamb; empty for none.
  std::string_view ambient;
  // The margin field: --marge; empty for none.
  std::string_view margin;
  // The separator chosen: --separator's ";", "," or "tab"; empty to find it.
  std::string_view separator;
  // The limits box: --limites.
  bool limits = false;
};

// Checks a parts list as velmora-check checks a file of that name, with the
// panel's choices: its encoding and decimal mark found over the whole file
// first, then the file read again and checked. The list is fed from its start,
// a slice at a time, once for each pass the job asks for; the checked list is
// given to `write` in chunks, and `tell` is given what velmora-check writes on
// its error output, without the program's name, in the panel's words where
// velmora-check's speak of its options.
class PartsListJob {
 public:
  PartsListJob(std::string name, const PanelChoices& choices, ChunkSink write, MessageSink tell);
  PartsListJob(const PartsListJob&) = delete;
  PartsListJob& operator=(const PartsListJob&) = delete;
  ~PartsListJob();

  // Whether the list is to be fed once more from its start, then endOfPass().
  bool wantsPass() const;
  // Whether the pass is the check's, after those that find what the whole list tells.
  bool checking() const;
  // Takes the next slice of the pass: false when the pass needs no more.
  bool feed(std::string_view bytes);
  // At the end of a pass; `readFailed` when the list could not be read to its end.
  void endOfPass(bool readFailed);
  // How the check ended, once no pass is wanted.
  const PartsListOutcome& outcome() const;

 private:
  class Passes;
  std::unique_ptr<Passes> passes_;
};

}  // namespace velmora::web
