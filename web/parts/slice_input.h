#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ios>
#include <optional>
#include <span>
#include <streambuf>
#include <vector>

namespace velmora::web {

// Reads a file's bytes from `offset` into `buffer` and returns how many it read,
// 0 at the end of the file, or nothing when the file can no longer be read.
using SliceReader =
    std::function<std::optional<std::size_t>(std::uint64_t offset, std::span<char> buffer)>;

// A stream buffer over a file read one slice at a time: only one slice is held,
// whatever the file's size. A failed read makes the stream bad, as a failed read
// of a file on disk does. It can be told where it stands and put back there, as
// a file on disk can, to be read again.
class SliceInputBuffer : public std::streambuf {
 public:
  SliceInputBuffer(SliceReader reader, std::size_t sliceSize);

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  SliceReader reader_;
  std::vector<char> slice_;
  std::uint64_t offset_ = 0;  // of the byte after the slice held
};

}  // namespace velmora::web
