// The Web Worker's side of the page's parts lists: the file, the output and the
// messages cross over to the worker's script (parts_worker.js) through the
// functions below.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "parts_job.h"

// clang-format off
EM_JS(double, velmoraReadSlice, (double offset, char* buffer, std::size_t size), {
  return readPartsSlice(offset, buffer, size);
});
EM_JS(void, velmoraWriteChunk, (const char* bytes, std::size_t size), {
  writeCheckedChunk(bytes, size);
});
EM_JS(void, velmoraTell, (const char* text, std::size_t size), {
  tellPartsMessage(UTF8ToString(text, size));
});
EM_JS(void, velmoraCounted, (double rows, double computed, double failed), {
  countedParts(rows, computed, failed);
});
// clang-format on

// Checks the list the worker's script holds, named `name` (UTF-8), with what
// the panel's controls hold (the ambient temperature, the margin, the separator
// chosen, and the limits box as 0 or 1), and returns velmora-check's exit
// status for it.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_check_parts_list(const char* name, const char* ambient,
                                                             const char* margin,
                                                             const char* separator, int limits) {
  using namespace velmora::web;
  const PartsListOutcome outcome = checkPartsList(
      name, {.ambient = ambient, .margin = margin, .separator = separator, .limits = limits != 0},
      [](std::uint64_t offset, std::span<char> buffer) -> std::optional<std::size_t> {
        const double read =
            velmoraReadSlice(static_cast<double>(offset), buffer.data(), buffer.size());
        if (read < 0) return std::nullopt;
        return static_cast<std::size_t>(read);
      },
      [](std::string_view chunk) { velmoraWriteChunk(chunk.data(), chunk.size()); },
      [](std::string_view message) { velmoraTell(message.data(), message.size()); });
  velmoraCounted(static_cast<double>(outcome.summary.rows),
                 static_cast<double>(outcome.summary.computed),
                 static_cast<double>(outcome.summary.failed));
  return velmora::parts::exitCode(outcome.status);
}
