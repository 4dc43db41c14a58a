#include "cell_number.h"

#include <string>

#include "calculation_error.h"
#include "number_text.h"

namespace velmora::parts {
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

// The cell without its blanks, its minus signs written '-': the cell itself when
// it has none, else `compact`.
std::string_view compactText(std::string_view cell, std::string& compact) {
  // Every blank and sign above starts with one of these bytes.
  if (cell.find_first_of(" \t\xC2\xE2") == std::string_view::npos) return cell;
  compact.clear();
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

// Whether a run of digits may lead digit groups: one to three digits, not 0 first.
bool leadsGroups(std::string_view run) {
  return !run.empty() && run.size() <= 3 && run.front() != '0';
}

// How a well-formed number is written: which of its marks is the decimal one.
struct Shape {
  bool valid = false;
  char decimalMark = '\0';  // as the cell shows it
  char groupMark = '\0';
  bool ambiguous = false;  // one mark, that may be either
};

// The shape of a text that is a sign, runs of digits between marks, and an
// optional exponent; an invalid one for anything else. One pass, no copy: every
// number cell of a file is looked at.
Shape shapeOf(std::string_view text) {
  Shape shape;
  std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  std::string_view firstRun;
  std::size_t lastRun = 0;
  std::size_t digits = 0;
  std::size_t marks = 0;
  char firstMark = '\0';
  char lastMark = '\0';
  bool sameBeforeLast = true;    // every mark but the last is the first one
  bool innerRunsOfThree = true;  // every run between the first and the last has three digits
  for (;;) {
    const std::size_t end = skipDigits(text, at);
    if (marks == 0) {
      firstRun = text.substr(at, end - at);
    } else if (marks > 1) {
      innerRunsOfThree = innerRunsOfThree && lastRun == 3;
    }
    lastRun = end - at;
    digits += lastRun;
    at = end;
    if (at == text.size() || !isMark(text[at])) break;
    if (marks == 0) firstMark = text[at];
    if (lastMark != '\0' && lastMark != firstMark) sameBeforeLast = false;
    lastMark = text[at++];
    ++marks;
  }
  const bool hasExponent = at < text.size() && (text[at] == 'e' || text[at] == 'E');
  if (hasExponent) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponentEnd = skipDigits(text, at);
    if (exponentEnd == at) return shape;
    at = exponentEnd;
  }
  if (at != text.size() || digits == 0) return shape;
  if (marks == 0) {
    shape.valid = true;
  } else if (marks == 1) {
    shape.valid = true;
    shape.decimalMark = firstMark;
    shape.ambiguous = !hasExponent && lastRun == 3 && leadsGroups(firstRun);
  } else if (sameBeforeLast && innerRunsOfThree && leadsGroups(firstRun)) {
    shape.groupMark = firstMark;
    if (lastMark == firstMark) {
      // "1,234,567": digit groups only.
      shape.valid = lastRun == 3;
    } else {
      // "1,234.5": groups, then the other mark as the decimal one.
      shape.valid = true;
      shape.decimalMark = lastMark;
    }
  }
  return shape;
}

// Reads a number as the core does, its group marks taken out and its decimal
// mark made a period; false when it is beyond the range of a double.
bool readPlain(std::string_view text, char groupMark, char decimalMark, double& value) {
  std::string plain;
  if (groupMark != '\0' || decimalMark == ',') {
    for (const char c : text) {
      if (c != groupMark) plain.push_back(c == decimalMark ? '.' : c);
    }
    text = plain;
  }
  try {
    value = readFieldNumber(text);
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

// The decimal mark a shape shows by itself.
char shownMark(const Shape& shape) {
  if (shape.ambiguous) return '\0';
  if (shape.decimalMark != '\0') return shape.decimalMark;
  return shape.groupMark != '\0' ? otherMark(shape.groupMark) : '\0';
}

}  // namespace

bool isBlankCell(std::string_view utf8Cell) {
  std::string compact;
  return compactText(utf8Cell, compact).empty();
}

char decimalMarkShown(std::string_view utf8Cell, std::span<const std::string_view> units) {
  std::string compact;
  const Shape shape = shapeOf(withoutUnit(compactText(utf8Cell, compact), units));
  return shape.valid ? shownMark(shape) : '\0';
}

CellNumber readCellNumber(std::string_view utf8Cell, char fileMark,
                          std::span<const std::string_view> units) {
  std::string compact;
  const std::string_view text = compactText(utf8Cell, compact);
  if (text.empty()) return {CellContent::Empty};
  const std::string_view number = withoutUnit(text, units);
  const Shape shape = shapeOf(number);
  if (!shape.valid) return {CellContent::NotANumber};

  CellNumber reading{CellContent::Number};
  if (!shape.ambiguous) {
    reading.decimalMark = shownMark(shape);
    reading.overflow = !readPlain(number, shape.groupMark, shape.decimalMark, reading.value);
    return reading;
  }
  const char mark = shape.decimalMark;
  reading.readWithFileMark = true;
  reading.overflow = !readPlain(number, '\0', mark, reading.value);
  if (fileMark == mark) return reading;
  // A group of three digits is never beyond a double's range.
  readPlain(number, mark, '\0', reading.groupedValue);
  if (fileMark == otherMark(mark)) {
    reading.value = reading.groupedValue;
    return reading;
  }
  reading.content = CellContent::Ambiguous;
  reading.ambiguousMark = mark;
  return reading;
}

}  // namespace velmora::parts
