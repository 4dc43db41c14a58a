#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::check {

// One cell as read: its text with the quoting taken off, and whether it was quoted
// (it is written back quoted, so a cell the user quoted stays quoted).
struct CsvField {
  std::string text;
  bool quoted = false;
};

// How a record ended: the line ending found after it, none for a last line
// without one.
enum class LineEnding { None, Lf, CrLf, Cr };

std::string_view lineEndingText(LineEnding ending);

// One record of a CSV file. Its fields keep their buffers from one record to the
// next, so reading a file allocates only while its longest record grows.
class CsvRecord {
 public:
  std::span<const CsvField> fields() const { return {fields_.data(), count_}; }
  std::size_t size() const noexcept { return count_; }
  const CsvField& operator[](std::size_t index) const { return fields_[index]; }
  // The text of a cell, empty beyond the record's last cell.
  std::string_view text(std::size_t index) const {
    return index < count_ ? std::string_view(fields_[index].text) : std::string_view();
  }
  // The line the record starts on, counted from 1.
  std::size_t line() const noexcept { return line_; }
  LineEnding ending() const noexcept { return ending_; }
  // A line with nothing on it, or only separators.
  bool blank() const;

 private:
  friend class CsvReader;
  void clear(std::size_t line);
  CsvField& addField();

  std::vector<CsvField> fields_;
  std::size_t count_ = 0;
  std::size_t line_ = 0;
  LineEnding ending_ = LineEnding::None;
};

}  // namespace velmora::check
