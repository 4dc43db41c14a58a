// The Web Worker's side of the page's parts lists: the list's slices, the output
// and the messages cross over to the worker's script (parts_worker.js) through
// the functions below. The worker checks one list at a time.
#include <emscripten.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "parts_job.h"

// clang-format off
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

namespace {

std::unique_ptr<velmora::web::PartsListJob> job;
// Where the script puts the next slice.
std::vector<char> slice;

}  // namespace

// Starts the check of the list named `name` (UTF-8), with what the panel's
// controls hold (the ambient temperature, the margin, the separator chosen, and
// the limits box as 0 or 1); 1 when the list is to be fed, 0 when the panel's
// choices were refused.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_parts_job_start(const char* name, const char* ambient,
                                                            const char* margin,
                                                            const char* separator, int limits) {
  using namespace velmora::web;
  job = std::make_unique<PartsListJob>(
      name,
      PanelChoices{
          .ambient = ambient, .margin = margin, .separator = separator, .limits = limits != 0},
      [](std::string_view chunk) { velmoraWriteChunk(chunk.data(), chunk.size()); },
      [](std::string_view message) { velmoraTell(message.data(), message.size()); });
  return job->wantsPass() ? 1 : 0;
}

// Where the script writes the next slice, of `size` bytes.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_parts_job_slice(std::size_t size) {
  slice.resize(size);
  return slice.data();
}

// Feeds the slice written; 0 when the pass needs no more of the list.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_parts_job_feed() {
  return job->feed(std::string_view(slice.data(), slice.size())) ? 1 : 0;
}

// Ends a pass, `readFailed` 1 when the list could not be read to its end; 1 when
// the list is to be fed again from its start.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_parts_job_end_pass(int readFailed) {
  job->endOfPass(readFailed != 0);
  return job->wantsPass() ? 1 : 0;
}

// 1 while the pass is the check's, after those that look over the whole list.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_parts_job_checking() { return job->checking() ? 1 : 0; }

// Once no pass is wanted: counts the rows, ends the job and returns
// velmora-check's exit status for the list.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_parts_job_finish() {
  const velmora::web::PartsListOutcome outcome = job->outcome();
  job.reset();
  velmoraCounted(static_cast<double>(outcome.summary.rows),
                 static_cast<double>(outcome.summary.computed),
                 static_cast<double>(outcome.summary.failed));
  return velmora::parts::exitCode(outcome.status);
}
