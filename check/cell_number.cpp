#include "cell_number.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "calculation_error.h"
#include "number_text.h"
#include "powers_of_ten.h"

namespace velmora::check {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The shape of a text that may be an unsigned number, taken in one pass.
struct NumberShape {
  // Digits with at most one decimal mark, at least one digit, then perhaps an
  // exponent with its digits, and nothing else.
  bool valid = false;
  bool exponent = false;
  std::uint64_t digits = 0;  // the significant digits as an integer, while at most 15
  int significantDigits = 0;
  int fractionDigits = 0;
};

constexpr int exactDigits = 15;

NumberShape shapeOf(std::string_view text, bool commaIsDecimalMark) {
  NumberShape shape;
  const char* at = text.data();
  const char* const end = at + text.size();
  const auto takeDigits = [&at, end, &shape] {
    const char* const start = at;
    for (; at != end && isDigit(*at); ++at) {
      // Leading zeros are not significant.
      if (shape.digits == 0 && *at == '0') continue;
      if (++shape.significantDigits <= exactDigits) {
        shape.digits = shape.digits * 10 + static_cast<std::uint64_t>(*at - '0');
      }
    }
    return static_cast<int>(at - start);
  };
  int digits = takeDigits();
  if (at != end && (*at == '.' || (commaIsDecimalMark && *at == ','))) {
    ++at;
    shape.fractionDigits = takeDigits();
    digits += shape.fractionDigits;
  }
  if (digits == 0) return shape;
  if (at != end && (*at == 'e' || *at == 'E')) {
    shape.exponent = true;
    ++at;
    if (at != end && (*at == '+' || *at == '-')) ++at;
    if (takeDigits() == 0) return shape;
  }
  shape.valid = at == end;
  return shape;
}

struct NumberCandidate {
  CellContent content;
  // For a number: the cell without the blanks around it and without a plus sign.
  std::string_view text;
  NumberShape shape;
};

NumberCandidate readNumberText(std::string_view cell, bool commaIsDecimalMark) {
  std::string_view text = trimBlanks(cell);
  if (text.empty()) return {CellContent::Empty, {}, {}};
  const bool signed_ = text.front() == '+' || text.front() == '-';
  const NumberShape shape = shapeOf(text.substr(signed_ ? 1 : 0), commaIsDecimalMark);
  if (!shape.valid) return {CellContent::NotANumber, {}, {}};
  if (text.front() == '+') text.remove_prefix(1);
  return {CellContent::Number, text, shape};
}

// The correctly rounded double of a short number without exponent, the one the
// core reads from its text too, computed from its shape: with at most 15
// significant digits the digits make an integer a double holds exactly, and a
// power of ten up to 22 is exact too, so one division is correctly rounded.
// Most cells of a parts list are such numbers: the text is then read only once.
std::optional<double> shortNumberValue(const NumberCandidate& number) {
  const NumberShape& shape = number.shape;
  if (shape.exponent || shape.significantDigits > exactDigits ||
      static_cast<std::size_t>(shape.fractionDigits) >= kExactPowersOfTen.size()) {
    return std::nullopt;
  }
  const double magnitude = static_cast<double>(shape.digits) /
                           kExactPowersOfTen[static_cast<std::size_t>(shape.fractionDigits)];
  return number.text.front() == '-' ? -magnitude : magnitude;
}

}  // namespace

CellReading readCellNumber(std::string_view cell, bool commaIsDecimalMark) {
  const NumberCandidate candidate = readNumberText(cell, commaIsDecimalMark);
  if (candidate.content != CellContent::Number) return {candidate.content, {}};
  std::string number(candidate.text);
  if (commaIsDecimalMark) std::replace(number.begin(), number.end(), ',', '.');
  return {CellContent::Number, std::move(number)};
}

CellValue readCellValue(std::string_view cell, bool commaIsDecimalMark) {
  const NumberCandidate candidate = readNumberText(cell, commaIsDecimalMark);
  if (candidate.content != CellContent::Number) return {candidate.content};
  if (const auto value = shortNumberValue(candidate)) return {CellContent::Number, *value};
  std::string_view text = candidate.text;
  // The core reads only the period; a short text stays in the string itself.
  std::string withPeriod;
  if (commaIsDecimalMark && text.find(',') != std::string_view::npos) {
    withPeriod = text;
    std::replace(withPeriod.begin(), withPeriod.end(), ',', '.');
    text = withPeriod;
  }
  try {
    return {CellContent::Number, readFieldNumber(text)};
  } catch (const CalculationError&) {
    return {CellContent::Number, 0.0, true};
  }
}

}  // namespace velmora::check
