#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string_view>
#include <vector>

namespace velmora::web {

// Takes the next bytes of an output; they are gone from the buffer afterwards.
using ChunkSink = std::function<void(std::string_view chunk)>;

// A stream buffer that hands its output over in chunks of a fixed size (the
// last one shorter, on a flush), so that the output is never held whole here.
class ChunkOutputBuffer : public std::streambuf {
 public:
  ChunkOutputBuffer(ChunkSink sink, std::size_t chunkSize);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void handOver();

  ChunkSink sink_;
  std::vector<char> chunk_;
};

}  // namespace velmora::web
