/*
 * Gathers written bytes into one buffer of chunkSize_ bytes, hands each full chunk to the sink as
 * soon as it fills, and hands over the shorter rest on finish().
 */
#include "chunk_output.h"

#include <algorithm>
#include <utility>

namespace velmora::web {

ChunkOutput::ChunkOutput(ChunkSink sink, std::size_t chunkSize)
    : sink_(std::move(sink)), chunkSize_(chunkSize) {
  chunk_.reserve(chunkSize);
}

void ChunkOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t taken = std::min(bytes.size(), chunkSize_ - chunk_.size());
    chunk_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    // A full chunk goes out at once, so the buffer never grows past chunkSize_.
    if (chunk_.size() == chunkSize_) finish();
  }
}

void ChunkOutput::finish() {
  if (!chunk_.empty()) sink_(chunk_);
  chunk_.clear();
}

}  // namespace velmora::web
