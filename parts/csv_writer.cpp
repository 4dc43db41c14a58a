/*
 * Builds the output in buffer_: cells go between separators, quoted when asked or when any byte
 * flagged in needsQuotes_ appears, and a record end that leaves the buffer at kBlockSize or more
 * hands it to the sink.
 */
#include "csv_writer.h"

#include <algorithm>
#include <utility>

#include "block_size.h"

namespace velmora::parts {

CsvWriter::CsvWriter(ByteSink out, char separator) : out_(std::move(out)), separator_(separator) {
  for (const char c : {separator, '"', '\n', '\r'})
    needsQuotes_[static_cast<unsigned char>(c)] = true;
  buffer_.reserve(kBlockSize + 4096);
}

bool CsvWriter::needsQuotes(std::string_view text) const {
  return std::any_of(text.begin(), text.end(),
                     [this](char c) { return needsQuotes_[static_cast<unsigned char>(c)]; });
}

void CsvWriter::field(std::string_view text, bool quoted) {
  if (!firstInRecord_) buffer_.push_back(separator_);
  firstInRecord_ = false;
  if (!quoted && !needsQuotes(text)) {
    buffer_.append(text);
    return;
  }
  buffer_.push_back('"');
  for (const char c : text) {
    // A quote is doubled, so a"b is written "a""b".
    if (c == '"') buffer_.push_back('"');
    buffer_.push_back(c);
  }
  buffer_.push_back('"');
}

void CsvWriter::endRecord(std::string_view lineEnding) {
  buffer_.append(lineEnding);
  firstInRecord_ = true;
  // Only here does the buffer go out on its own, so every block ends at a record's end unless
  // flush() is called.
  flushIfFull();
}

void CsvWriter::raw(std::string_view bytes) { buffer_.append(bytes); }

void CsvWriter::flush() {
  if (!buffer_.empty()) out_(buffer_);
  buffer_.clear();
}

void CsvWriter::flushIfFull() {
  if (buffer_.size() >= kBlockSize) flush();
}

}  // namespace velmora::parts
