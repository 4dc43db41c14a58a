#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace velmora::parts {

// How much of a stream is read at a time, and how much output is held before
// it is written.
inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Appends up to `count` bytes of the stream to `text`, fewer at its end.
void appendFrom(std::istream& in, std::string& text, std::size_t count = kBlockSize);

}  // namespace velmora::parts
