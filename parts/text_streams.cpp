/*
 * Wraps an input stream as a streambuf that either decodes it to UTF-8 or passes its bytes on
 * while validating them. Each underflow() refills one member string and points the get area into
 * it, so what it hands out stays valid only until the next refill.
 */
#include "text_streams.h"

#include <utility>

#include "stream_blocks.h"

namespace velmora::parts {

DecodingStreamBuffer::DecodingStreamBuffer(std::istream& source, TextEncoding encoding,
                                           std::string start)
    : source_(source), decoder_(encoding), start_(std::move(start)) {}

DecodingStreamBuffer::int_type DecodingStreamBuffer::underflow() {
  utf8_.clear();
  // A block may end inside a character: read on until some text comes out.
  while (utf8_.empty() && !finished_) {
    // The bytes already read from the stream come out first.
    if (!start_.empty()) {
      bytes_ = std::move(start_);
      start_.clear();
    } else {
      bytes_.clear();
      appendFrom(source_, bytes_);
    }
    // An empty read ends the input; finish() may still add a U+FFFD.
    if (bytes_.empty()) {
      decoder_.finish(utf8_);
      finished_ = true;
    } else {
      decoder_.decode(bytes_, utf8_);
    }
  }
  if (utf8_.empty()) return traits_type::eof();
  setg(utf8_.data(), utf8_.data(), utf8_.data() + utf8_.size());
  return traits_type::to_int_type(utf8_.front());
}

Utf8WatchingStreamBuffer::Utf8WatchingStreamBuffer(std::istream& source, Utf8Validator start)
    : source_(source), validator_(start) {}

Utf8WatchingStreamBuffer::int_type Utf8WatchingStreamBuffer::underflow() {
  bytes_.clear();
  appendFrom(source_, bytes_);
  validator_.feed(bytes_);
  if (bytes_.empty()) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  return traits_type::to_int_type(bytes_.front());
}

}  // namespace velmora::parts
