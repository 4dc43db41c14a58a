/*
 * Feeds the stream to CsvParser block by block: block_ holds the latest block, rest_ its unread
 * part, and an empty block ends the input.
 */
#include "csv_reader.h"

#include <utility>

#include "stream_blocks.h"

namespace velmora::parts {

CsvReader::CsvReader(std::istream& in, char separator, std::string prefix, std::size_t firstLine)
    : in_(in), parser_(separator, firstLine), block_(std::move(prefix)), rest_(block_) {}

bool CsvReader::next(CsvRecord& record) {
  while (!parser_.parse(rest_, record)) {
    block_.clear();
    appendFrom(in_, block_);
    rest_ = block_;
    if (rest_.empty()) return parser_.finish(record);
  }
  return true;
}

}  // namespace velmora::parts
