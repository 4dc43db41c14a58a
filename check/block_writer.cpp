/*
 * Collects stream output in one block and hands each full block, or what is held on flush or sync,
 * to the sink; after the sink's first failure nothing more is handed on, and that failure is kept.
 */
#include "block_writer.h"

#include <utility>

#include "stream_blocks.h"

namespace velmora::check {

BlockWriter::BlockWriter(Sink sink) : sink_(std::move(sink)), block_(parts::kBlockSize) {
  setp(block_.data(), block_.data() + block_.size());
}

std::error_code BlockWriter::flush() {
  if (!failure_ && pptr() != pbase()) {
    failure_ = sink_(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
  }
  // The block is emptied even after a failure, so later writes are dropped rather than piling up.
  setp(block_.data(), block_.data() + block_.size());
  return failure_;
}

BlockWriter::int_type BlockWriter::overflow(int_type next) {
  if (flush()) return traits_type::eof();
  // An eof argument only asks for the flush, so success is reported without storing a character.
  if (traits_type::eq_int_type(next, traits_type::eof())) return traits_type::not_eof(next);
  *pptr() = traits_type::to_char_type(next);
  pbump(1);
  return next;
}

int BlockWriter::sync() { return flush() ? -1 : 0; }

}  // namespace velmora::check
