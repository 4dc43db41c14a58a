#include "slice_input.h"

#include <ios>
#include <utility>

namespace velmora::web {

SliceInputBuffer::SliceInputBuffer(SliceReader reader, std::size_t sliceSize)
    : reader_(std::move(reader)), slice_(sliceSize) {}

SliceInputBuffer::int_type SliceInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::optional<std::size_t> read = reader_(offset_, slice_);
  // The stream catches this and marks itself bad.
  if (!read) throw std::ios_base::failure("read failed");
  if (*read == 0) return traits_type::eof();
  offset_ += *read;
  setg(slice_.data(), slice_.data(), slice_.data() + *read);
  return traits_type::to_int_type(*gptr());
}

}  // namespace velmora::web
