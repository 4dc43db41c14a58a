/*
 * Buffers CSV output and writes it to the stream in blocks of at least 64 KiB, and only at the end
 * of a record. A cell is quoted, with its quotes doubled, when it was quoted when read or when it
 * holds the separator, a quote or a line break.
 */
#include "csv_writer.h"

#include <cstddef>

namespace velmora::check {
namespace {

constexpr std::size_t flushThreshold = 1 << 16;

}  // namespace

CsvWriter::CsvWriter(std::ostream& out, char separator) : out_(out), separator_(separator) {
  buffer_.reserve(flushThreshold + 4096);
}

void CsvWriter::field(std::string_view text, bool quoted) {
  if (!firstInRecord_) buffer_.push_back(separator_);
  firstInRecord_ = false;
  const char specials[] = {separator_, '"', '\n', '\r', '\0'};
  // The length 4 leaves out the terminating '\0', so NUL bytes do not force quoting.
  if (!quoted && text.find_first_of(std::string_view(specials, 4)) == std::string_view::npos) {
    buffer_.append(text);
    return;
  }
  buffer_.push_back('"');
  for (const char c : text) {
    if (c == '"') buffer_.push_back('"');
    buffer_.push_back(c);
  }
  buffer_.push_back('"');
}

void CsvWriter::endRecord(std::string_view lineEnding) {
  buffer_.append(lineEnding);
  firstInRecord_ = true;
  flushIfFull();
}

// The bytes are added as they are, with no quoting and no separator, and the cell state is not
// changed.
void CsvWriter::raw(std::string_view bytes) { buffer_.append(bytes); }

void CsvWriter::flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  // Unlike flushIfFull, this also flushes the stream itself.
  out_.flush();
}

void CsvWriter::flushIfFull() {
  if (buffer_.size() < flushThreshold) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

}  // namespace velmora::check
