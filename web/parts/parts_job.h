#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "chunk_output.h"
#include "exit_status.h"
#include "parts_check.h"

namespace velmora::web {

// Reads a file's bytes from `offset` into `buffer` and returns how many it read,
// 0 at the end of the file, or nothing when the file can no longer be read.
using SliceReader =
    std::function<std::optional<std::size_t>(std::uint64_t offset, std::span<char> buffer)>;

// Takes one message for the user, in French and UTF-8.
using MessageSink = std::function<void(std::string_view message)>;

// How a parts list's check ended: `status` is velmora-check's exit status; with
// NothingWritten, what was written is to be thrown away.
struct PartsListOutcome {
  parts::ExitStatus status = parts::ExitStatus::NothingWritten;
  parts::CheckSummary summary;
};

// Checks a parts list as velmora-check checks a file of that name: its encoding
// and decimal mark found over the whole file first, then the file read again
// and checked. The
// list is read by `read`, one slice at a time, the checked list given to `write`
// in chunks, and `tell` is given what velmora-check writes on its error output,
// without the program's name.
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

// The list is checked with the panel's choices; the messages speak of its
// controls where velmora-check's speak of its options.
PartsListOutcome checkPartsList(std::string_view name, const PanelChoices& choices,
                                const SliceReader& read, const ChunkSink& write,
                                const MessageSink& tell);

}  // namespace velmora::web
