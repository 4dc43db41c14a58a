#include "parts_job.h"

#include <istream>
#include <ostream>

#include "check_messages.h"

namespace velmora::web {
namespace {

// Large enough that a slice costs little to fetch from a browser's file, small
// enough to count for nothing in the page's memory.
constexpr std::size_t kSliceSize = std::size_t{1} << 20;
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

}  // namespace

PartsListOutcome checkPartsList(std::string_view name, const SliceReader& read,
                                const ChunkSink& write, const MessageSink& tell) {
  using namespace velmora::check;
  PartsListOutcome outcome;
  CheckOptions options;
  SliceInputBuffer input(read, kSliceSize);
  std::istream in(&input);
  findOverWholeInput(in, options);
  if (in.bad()) {
    tell(interruptedReadMessage(name));
    return outcome;
  }

  ChunkOutputBuffer output(write, kChunkSize);
  std::ostream out(&output);
  try {
    outcome.summary = checkParts(in, out, options, [&](std::string_view problem) {
      tell(rowProblemMessage(name, problem));
    });
  } catch (const InputError& error) {
    // A failed read ends the input early, and what was read may then look empty
    // or cut inside a quote: the failed read is the reason to give.
    tell(in.bad() ? interruptedReadMessage(name) : unusableInputMessage(name, error));
    return outcome;
  }
  const CheckEnding ending = checkEnding(name, outcome.summary, in.bad());
  if (!ending.message.empty()) tell(ending.message);
  outcome.status = ending.status;
  return outcome;
}

}  // namespace velmora::web
