#include "chunk_output.h"

#include <utility>

namespace velmora::web {

ChunkOutputBuffer::ChunkOutputBuffer(ChunkSink sink, std::size_t chunkSize)
    : sink_(std::move(sink)), chunk_(chunkSize) {
  setp(chunk_.data(), chunk_.data() + chunk_.size());
}

ChunkOutputBuffer::int_type ChunkOutputBuffer::overflow(int_type c) {
  handOver();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int ChunkOutputBuffer::sync() {
  handOver();
  return 0;
}

void ChunkOutputBuffer::handOver() {
  if (pptr() > pbase()) sink_({pbase(), static_cast<std::size_t>(pptr() - pbase())});
  setp(chunk_.data(), chunk_.data() + chunk_.size());
}

}  // namespace velmora::web
