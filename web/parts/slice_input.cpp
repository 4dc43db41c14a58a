/*
 * Serves a stream from a SliceReader. underflow() asks for the bytes after offset_ into the one
 * slice buffer. Seeking only moves offset_ and drops the slice, so the next read starts there.
 */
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
  // Zero bytes read is the end of the file.
  if (*read == 0) return traits_type::eof();
  offset_ += *read;
  setg(slice_.data(), slice_.data(), slice_.data() + *read);
  return traits_type::to_int_type(*gptr());
}

SliceInputBuffer::pos_type SliceInputBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                     std::ios_base::openmode which) {
  // The stream's place is offset_ less the bytes still unread: with offset_ 300 and 40 unread,
  // here is 260.
  const auto held = static_cast<off_type>(egptr() - gptr());
  const auto here = static_cast<off_type>(offset_) - held;
  // Told where it stands, it keeps its slice.
  if (from == std::ios_base::cur && offset == 0) return pos_type(here);
  if (from == std::ios_base::cur) return seekpos(pos_type(here + offset), which);
  if (from == std::ios_base::beg) return seekpos(pos_type(offset), which);
  // Seeking from the end is refused, since the buffer has no size for the file.
  return pos_type(off_type(-1));
}

SliceInputBuffer::pos_type SliceInputBuffer::seekpos(pos_type position,
                                                     std::ios_base::openmode which) {
  if ((which & std::ios_base::in) == 0 || position < 0) return pos_type(off_type(-1));
  offset_ = static_cast<std::uint64_t>(static_cast<off_type>(position));
  // An empty get area makes the next read call underflow(), which reads from the new offset.
  setg(nullptr, nullptr, nullptr);
  return position;
}

}  // namespace velmora::web
