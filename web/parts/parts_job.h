#pragma once

#include <functional>
#include <string_view>

#include "chunk_output.h"
#include "parts_check.h"
#include "slice_input.h"

namespace velmora::web {

// Takes one message for the user, in French and UTF-8.
using MessageSink = std::function<void(std::string_view message)>;

// How a parts list's check ended. `status` means what velmora-check's exit
// status means: 0, every row computed; 1, some rows not, each told; 2, the list
// cannot be used and what was written is to be thrown away.
struct PartsListOutcome {
  int status = 2;
  check::CheckSummary summary;
};

// Checks a parts list as velmora-check checks a file of that name: its encoding
// and decimal mark found over the whole file first, then the file read again
// and checked. The
// list is read by `read`, one slice at a time, the checked list given to `write`
// in chunks, and `tell` is given what velmora-check writes on its error output,
// without the program's name.
// `ambient` is what the page's ambient temperature field holds, for a list
// without a Tamb column and its empty cells: velmora-check's --tamb. The
// messages speak of that field where velmora-check's speak of the option.
PartsListOutcome checkPartsList(std::string_view name, std::string_view ambient,
                                const SliceReader& read, const ChunkSink& write,
                                const MessageSink& tell);

}  // namespace velmora::web
