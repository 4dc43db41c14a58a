#pragma once

#include <cstddef>

namespace velmora::parts {

// What a file's numbers tell of its decimal mark.
struct DecimalMarks {
  // The mark the added numbers are written with.
  char written = '.';
  // The mark every number that shows one shows: a cell such as "1,250" is read
  // with it. '\0' when no number shows one, or when some show each.
  char sure = '\0';
  // Some numbers show the period, others the comma.
  bool both = false;

  bool operator==(const DecimalMarks&) const = default;
};

// Counts the decimal marks the numbers of a file show, one cell at a time.
class DecimalMarkCount {
 public:
  // `shown` is a cell's CellNumber::decimalMark; '\0' counts for nothing.
  void add(char shown) {
    if (shown == '.') ++periods_;
    if (shown == ',') ++commas_;
  }
  // The written mark is the one more numbers show; on a tie, `usual`.
  DecimalMarks marks(char usual) const {
    DecimalMarks marks;
    marks.written = periods_ > commas_ ? '.' : commas_ > periods_ ? ',' : usual;
    marks.both = periods_ > 0 && commas_ > 0;
    if (!marks.both && periods_ + commas_ > 0) marks.sure = periods_ > 0 ? '.' : ',';
    return marks;
  }

 private:
  std::size_t periods_ = 0;
  std::size_t commas_ = 0;
};

// The decimal mark of a file whose numbers show none: the comma where the
// separator is ";", as French spreadsheets save, the period elsewhere.
inline char usualDecimalMark(char separator) { return separator == ';' ? ',' : '.'; }

}  // namespace velmora::parts
