#pragma once

#include <istream>
#include <streambuf>
#include <string>

#include "text_encoding.h"

namespace velmora::parts {

// Reads a stream in another encoding as UTF-8, a block at a time.
class DecodingStreamBuffer : public std::streambuf {
 public:
  // `start` holds the first bytes, already taken from `source`.
  DecodingStreamBuffer(std::istream& source, TextEncoding encoding, std::string start);

 protected:
  int_type underflow() override;

 private:
  std::istream& source_;
  TextDecoder decoder_;
  std::string start_;
  std::string bytes_;
  std::string utf8_;
  bool finished_ = false;
};

// Passes a stream on unchanged, noting whether it stays valid UTF-8: the
// encoding of a stream read once is taken from its start, which the rest may
// belie.
class Utf8WatchingStreamBuffer : public std::streambuf {
 public:
  // `start` has been fed the bytes already taken from `source`.
  Utf8WatchingStreamBuffer(std::istream& source, Utf8Validator start);
  // Whether all of it was valid UTF-8, once it has been read to its end.
  bool validAtEnd() const noexcept { return validator_.validAtEnd(); }

 protected:
  int_type underflow() override;

 private:
  std::istream& source_;
  Utf8Validator validator_;
  std::string bytes_;
};

}  // namespace velmora::parts
