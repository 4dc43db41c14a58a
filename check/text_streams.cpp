/*
 * Stream buffers that convert text on the fly. DecodingStreamBuffer hands its caller UTF-8: it
 * first decodes the bytes passed in as start, then reads the source block by block, and shows each
 * decoded result as its get area. EncodingStreamBuffer encodes every write from UTF-8 through its
 * encoder and passes the bytes on to the target stream. The decoder keeps a character cut at a
 * block's end until the next block, and finish() empties it once input ends.
 */
#include "text_streams.h"

#include <cstddef>
#include <utility>

namespace velmora::check {
namespace {

// 64 KiB per read from the source.
constexpr std::size_t blockSize = 1 << 16;

}  // namespace

DecodingStreamBuffer::DecodingStreamBuffer(std::istream& source, TextEncoding encoding,
                                           std::string start)
    : source_(source), decoder_(encoding), start_(std::move(start)) {}

DecodingStreamBuffer::int_type DecodingStreamBuffer::underflow() {
  // Called only once the get area is used up, so the previous decoded text can be dropped.
  utf8_.clear();
  // A block may end inside a character: read on until some text comes out.
  while (utf8_.empty() && !finished_) {
    if (!start_.empty()) {
      // The bytes read ahead are decoded first, exactly once; clearing leaves start_ in a known
      // empty state after the move.
      bytes_ = std::move(start_);
      start_.clear();
    } else {
      bytes_.resize(blockSize);
      source_.read(bytes_.data(), static_cast<std::streamsize>(blockSize));
      // gcount() is short, down to zero, once the source ends.
      bytes_.resize(static_cast<std::size_t>(source_.gcount()));
    }
    if (bytes_.empty()) {
      // An empty read means the input has ended: finish() emits whatever the decoder still held,
      // and finished_ stops any further reads.
      decoder_.finish(utf8_);
      finished_ = true;
    } else {
      decoder_.decode(bytes_, utf8_);
    }
  }
  // End of file only once the input is over and finish() produced nothing.
  if (utf8_.empty()) return traits_type::eof();
  setg(utf8_.data(), utf8_.data(), utf8_.data() + utf8_.size());
  // Returns the first character without consuming it, as underflow must.
  return traits_type::to_int_type(utf8_.front());
}

EncodingStreamBuffer::EncodingStreamBuffer(std::ostream& target, TextEncoding encoding)
    : target_(target), encoder_(encoding) {}

std::streamsize EncodingStreamBuffer::xsputn(const char_type* text, std::streamsize count) {
  bytes_.clear();
  // Each call is encoded on its own through the encoder, which keeps any state between calls.
  encoder_.encode({text, static_cast<std::size_t>(count)}, bytes_);
  target_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  // Reports the whole count as written, or zero if the target has failed.
  return target_ ? count : 0;
}

EncodingStreamBuffer::int_type EncodingStreamBuffer::overflow(int_type c) {
  // Writing eof is not an error, so a value other than eof is returned.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char_type byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

int EncodingStreamBuffer::sync() {
  target_.flush();
  // Succeeds only if the target is still good after the flush.
  return target_ ? 0 : -1;
}

}  // namespace velmora::check
