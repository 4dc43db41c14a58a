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
    if (!start_.empty()) {
      bytes_ = std::move(start_);
      start_.clear();
    } else {
      bytes_.clear();
      appendFrom(source_, bytes_);
    }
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

EncodingStreamBuffer::EncodingStreamBuffer(std::ostream& target, TextEncoding encoding)
    : target_(target), encoder_(encoding) {}

std::streamsize EncodingStreamBuffer::xsputn(const char_type* text, std::streamsize count) {
  bytes_.clear();
  encoder_.encode({text, static_cast<std::size_t>(count)}, bytes_);
  target_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  return target_ ? count : 0;
}

EncodingStreamBuffer::int_type EncodingStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char_type byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

int EncodingStreamBuffer::sync() {
  target_.flush();
  return target_ ? 0 : -1;
}

}  // namespace velmora::parts
