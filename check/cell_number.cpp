#include "cell_number.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calculation_error.h"
#include "number_text.h"

namespace velmora::check {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
// Spreadsheets write negative numbers with these too: Gnumeric with U+2212, and
// with the en dash in a Windows-1252 file, which has no U+2212.
constexpr std::string_view kMinusSign = "\xE2\x88\x92";
constexpr std::string_view kEnDash = "\xE2\x80\x93";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isMark(char c) { return c == '.' || c == ','; }
char otherMark(char mark) { return mark == '.' ? ',' : '.'; }

// The cell without its blanks, its minus signs written '-'.
std::string compactText(std::string_view cell) {
  std::string compact;
  std::size_t i = 0;
  while (i < cell.size()) {
    const std::string_view rest = cell.substr(i);
    if (rest.front() == ' ' || rest.front() == '\t') {
      ++i;
    } else if (rest.starts_with(kNoBreakSpace)) {
      i += kNoBreakSpace.size();
    } else if (rest.starts_with(kNarrowNoBreakSpace)) {
      i += kNarrowNoBreakSpace.size();
    } else if (rest.starts_with(kMinusSign) || rest.starts_with(kEnDash)) {
      compact.push_back('-');
      i += kMinusSign.size();
    } else {
      compact.push_back(rest.front());
      ++i;
    }
  }
  return compact;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

// The runs of digits of a number's mantissa and the marks between them.
struct Mantissa {
  std::vector<std::string_view> runs;
  std::string marks;
};

// Whether runs are digits grouped by three: a first group of one to three
// digits that does not start with 0, then groups of three.
bool groupedByThree(std::span<const std::string_view> runs) {
  if (runs.empty() || runs.front().empty() || runs.front().size() > 3 ||
      runs.front().front() == '0') {
    return false;
  }
  return std::all_of(runs.begin() + 1, runs.end(),
                     [](std::string_view run) { return run.size() == 3; });
}

// How a well-formed number is written: which of its marks is the decimal one.
struct Shape {
  bool valid = false;
  char decimalMark = '\0';  // as the cell shows it
  char groupMark = '\0';
  bool ambiguous = false;  // one mark, that may be either
};

Shape shapeOf(const Mantissa& mantissa, bool hasExponent) {
  Shape shape;
  const std::string& marks = mantissa.marks;
  const std::span<const std::string_view> runs = mantissa.runs;
  std::size_t digits = 0;
  for (const std::string_view run : runs) digits += run.size();
  if (digits == 0) return shape;
  if (marks.empty()) {
    shape.valid = true;
  } else if (marks.size() == 1) {
    shape.valid = true;
    shape.decimalMark = marks.front();
    shape.ambiguous = !hasExponent && runs[1].size() == 3 && groupedByThree(runs.first(1));
  } else if (marks.find_first_not_of(marks.front()) == std::string::npos) {
    // "1,234,567": digit groups only.
    shape.valid = groupedByThree(runs);
    shape.groupMark = marks.front();
  } else if (marks.find_first_not_of(marks.front()) == marks.size() - 1) {
    // "1,234.5": groups, then the other mark as the decimal one.
    shape.valid = groupedByThree(runs.first(runs.size() - 1));
    shape.groupMark = marks.front();
    shape.decimalMark = marks.back();
  }
  return shape;
}

// The mantissa of a text that is a sign, digits and marks, then an exponent or
// nothing; none when the text is something else.
std::optional<Mantissa> splitNumber(std::string_view text, bool& hasExponent) {
  std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  Mantissa mantissa;
  for (;;) {
    const std::size_t end = skipDigits(text, at);
    mantissa.runs.push_back(text.substr(at, end - at));
    at = end;
    if (at == text.size() || !isMark(text[at])) break;
    mantissa.marks.push_back(text[at++]);
  }
  hasExponent = at < text.size() && (text[at] == 'e' || text[at] == 'E');
  if (hasExponent) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponentEnd = skipDigits(text, at);
    if (exponentEnd == at) return std::nullopt;
    at = exponentEnd;
  }
  if (at != text.size()) return std::nullopt;
  return mantissa;
}

// The number as the core reads it: group marks taken out, the period as the
// decimal mark.
std::string plainNumber(std::string_view text, char groupMark, char decimalMark) {
  std::string plain;
  for (const char c : text) {
    if (c == groupMark) continue;
    plain.push_back(c == decimalMark ? '.' : c);
  }
  return plain;
}

// Reads a plain number; false when it is beyond the range of a double.
bool readPlain(const std::string& plain, double& value) {
  try {
    value = readFieldNumber(plain);
    return true;
  } catch (const CalculationError&) {
    return false;
  }
}

// The text without one of the units at its end, if it ends with one.
std::string_view withoutUnit(std::string_view text, std::span<const std::string_view> units) {
  for (const std::string_view unit : units) {
    if (text.size() > unit.size() && text.ends_with(unit)) {
      return text.substr(0, text.size() - unit.size());
    }
  }
  return text;
}

}  // namespace

CellNumber readCellNumber(std::string_view utf8Cell, char fileMark,
                          std::span<const std::string_view> units) {
  const std::string compact = compactText(utf8Cell);
  if (compact.empty()) return {CellContent::Empty};
  const std::string_view number = withoutUnit(compact, units);
  bool hasExponent = false;
  const auto mantissa = splitNumber(number, hasExponent);
  if (!mantissa) return {CellContent::NotANumber};
  const Shape shape = shapeOf(*mantissa, hasExponent);
  if (!shape.valid) return {CellContent::NotANumber};

  CellNumber reading{CellContent::Number};
  if (!shape.ambiguous) {
    reading.decimalMark = shape.decimalMark != '\0' ? shape.decimalMark
                          : shape.groupMark != '\0' ? otherMark(shape.groupMark)
                                                    : '\0';
    reading.overflow =
        !readPlain(plainNumber(number, shape.groupMark, shape.decimalMark), reading.value);
    return reading;
  }
  const char mark = shape.decimalMark;
  reading.readWithFileMark = true;
  reading.overflow = !readPlain(plainNumber(number, '\0', mark), reading.value);
  if (fileMark == mark) return reading;
  // A group of three digits is never beyond a double's range.
  readPlain(plainNumber(number, mark, '\0'), reading.groupedValue);
  if (fileMark == otherMark(mark)) {
    reading.value = reading.groupedValue;
    return reading;
  }
  reading.content = CellContent::Ambiguous;
  reading.ambiguousMark = mark;
  return reading;
}

}  // namespace velmora::check
