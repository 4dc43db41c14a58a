#include "cell_number.h"

#include <string>

#include "calculation_error.h"
#include "number_text.h"

namespace velmora::check {
namespace {

constexpr std::string_view noBreakSpace = "\xC2\xA0";
constexpr std::string_view narrowNoBreakSpace = "\xE2\x80\xAF";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The cell without its blanks.
std::string withoutBlanks(std::string_view cell) {
  std::string compact;
  std::size_t i = 0;
  while (i < cell.size()) {
    const std::string_view rest = cell.substr(i);
    if (rest.front() == ' ' || rest.front() == '\t') {
      ++i;
    } else if (rest.starts_with(noBreakSpace)) {
      i += noBreakSpace.size();
    } else if (rest.starts_with(narrowNoBreakSpace)) {
      i += narrowNoBreakSpace.size();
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

// Where the decimal mark of a well-formed number stands; npos when the text is
// not one number or has no decimal mark.
struct Shape {
  bool valid = false;
  std::size_t decimalMark = std::string_view::npos;
};

Shape shapeOf(std::string_view text) {
  Shape shape;
  std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  const std::size_t integerEnd = skipDigits(text, at);
  std::size_t digits = integerEnd - at;
  at = integerEnd;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    shape.decimalMark = at;
    const std::size_t fractionEnd = skipDigits(text, at + 1);
    digits += fractionEnd - at - 1;
    at = fractionEnd;
  }
  if (digits == 0) return shape;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponentEnd = skipDigits(text, at);
    if (exponentEnd == at) return shape;
    at = exponentEnd;
  }
  shape.valid = at == text.size();
  return shape;
}

}  // namespace

CellNumber readCellNumber(std::string_view utf8Cell) {
  std::string number = withoutBlanks(utf8Cell);
  if (number.empty()) return {CellContent::Empty};
  const Shape shape = shapeOf(number);
  if (!shape.valid) return {CellContent::NotANumber};
  CellNumber reading{CellContent::Number};
  if (shape.decimalMark != std::string::npos) {
    reading.decimalMark = number[shape.decimalMark];
    // The core reads the period only.
    number[shape.decimalMark] = '.';
  }
  try {
    reading.value = readFieldNumber(number);
  } catch (const CalculationError&) {
    reading.overflow = true;
  }
  return reading;
}

}  // namespace velmora::check
