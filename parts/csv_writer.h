#pragma once

#include <array>
#include <string>
#include <string_view>

#include "byte_sink.h"

namespace velmora::parts {

// Writes CSV records to a sink, in blocks, through a buffer of its own. A cell is quoted
// when asked, or when it holds the separator, a quote or a line break.
class CsvWriter {
 public:
  CsvWriter(ByteSink out, char separator);
  void field(std::string_view text, bool quoted = false);
  void endRecord(std::string_view lineEnding);
  // Raw bytes, written as they are (a byte-order mark).
  void raw(std::string_view bytes);
  // Hands what is buffered to the sink; what is still buffered when the writer
  // goes is lost, so the owner calls this at the end.
  void flush();

 private:
  void flushIfFull();
  bool needsQuotes(std::string_view text) const;

  ByteSink out_;
  char separator_;
  // By byte: whether a cell holding it must be quoted.
  std::array<bool, 256> needsQuotes_{};
  std::string buffer_;
  bool firstInRecord_ = true;
};

}  // namespace velmora::parts
