#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::web {

// Takes the next bytes of an output; they are gone from the buffer afterwards.
using ChunkSink = std::function<void(std::string_view chunk)>;

// Hands an output over in chunks of a fixed size (the last one shorter, on
// finish()), so that the output is never held whole here and the page gets few
// messages.
class ChunkOutput {
 public:
  ChunkOutput(ChunkSink sink, std::size_t chunkSize);
  void write(std::string_view bytes);
  // Hands over what is left.
  void finish();

 private:
  ChunkSink sink_;
  std::size_t chunkSize_;
  std::string chunk_;
};

}  // namespace velmora::web
