/*
 * Reads into the string's grown tail, then trims it back to the bytes the read actually delivered.
 */
#include "stream_blocks.h"

namespace velmora::parts {

void appendFrom(std::istream& in, std::string& text, std::size_t count) {
  const std::size_t size = text.size();
  text.resize(size + count);
  in.read(text.data() + size, static_cast<std::streamsize>(count));
  text.resize(size + static_cast<std::size_t>(in.gcount()));
}

}  // namespace velmora::parts
