#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::parts {

// One cell as read: its text with the quoting taken off, and whether it was quoted
// (it is written back quoted, so a cell the user quoted stays quoted). The text
// is a view into its record, valid until the record is read into again.
struct CsvField {
  std::string_view text;
  bool quoted = false;
};

// How a record ended: the line ending found after it, none for a last line
// without one.
enum class LineEnding { None, Lf, CrLf, Cr };

std::string_view lineEndingText(LineEnding ending);

// One record of a CSV file. Its cells' texts lie one after another in one
// buffer, with four bytes a cell to find them, so that a record of millions of
// empty cells costs a few times its own size; the buffers are kept from one
// record to the next, so reading a file allocates only while its longest record
// grows.
class CsvRecord {
 public:
  std::size_t size() const noexcept { return ends_.size(); }
  CsvField operator[](std::size_t index) const {
    return {cellText(index), (ends_[index] & kQuotedFlag) != 0};
  }
  // The text of a cell, empty beyond the record's last cell.
  std::string_view text(std::size_t index) const {
    return index < size() ? cellText(index) : std::string_view();
  }
  // The line the record starts on, counted from 1.
  std::size_t line() const noexcept { return line_; }
  LineEnding ending() const noexcept { return ending_; }
  // A line with nothing on it, or only separators.
  bool blank() const;

  // The most text a record may hold.
  static constexpr std::size_t kMaximumSize = (std::size_t{1} << 31) - 1;

 private:
  friend class CsvParser;
  static constexpr std::uint32_t kQuotedFlag = std::uint32_t{1} << 31;

  std::string_view cellText(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1] & ~kQuotedFlag;
    return std::string_view(text_).substr(begin, (ends_[index] & ~kQuotedFlag) - begin);
  }
  void clear(std::size_t line);
  // Ends the cell whose text was appended last.
  void endCell(bool quoted);

  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each cell's text ends, and whether it was quoted
  std::size_t line_ = 0;
  LineEnding ending_ = LineEnding::None;
};

}  // namespace velmora::parts
