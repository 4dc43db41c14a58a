#pragma once

#include <memory>
#include <string_view>

#include "parts_check.h"

namespace velmora::parts {

// Finds over a whole input, fed from its start once or more, what a check needs
// before it writes its first row: its encoding (the one its byte-order mark
// names, or UTF-16 found by its zero bytes; otherwise UTF-8 when all of it is
// valid UTF-8, plain ASCII included, Windows-1252 when not), what its numbers tell of its decimal mark and, with a
// "Radiateur commun" column, its heatsinks. An input that cannot be checked has
// the check tell why.
class WholeInputSurvey {
 public:
  explicit WholeInputSurvey(const CheckOptions& options);
  WholeInputSurvey(const WholeInputSurvey&) = delete;
  WholeInputSurvey& operator=(const WholeInputSurvey&) = delete;
  ~WholeInputSurvey();

  // Whether the input is to be fed once more from its start, then endOfPass().
  bool wantsPass() const;
  // Takes the next bytes of the pass: false when the pass needs no more.
  bool feed(std::string_view bytes);
  void endOfPass();
  // What the passes ended so far found, into `options`, once.
  void findingsInto(CheckOptions& options);

 private:
  class Passes;
  std::unique_ptr<Passes> passes_;
};

}  // namespace velmora::parts
