#include "cell_number.h"

#include <algorithm>
#include <utility>

#include "calculation_error.h"
#include "number_text.h"

namespace velmora::check {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether the whole text is one unsigned number: digits with at most one
// decimal mark, at least one digit, then perhaps an exponent with its digits.
// Checked here by hand, so that the text is read for its value only once, by
// the core.
bool isUnsignedNumber(std::string_view text, bool commaIsDecimalMark) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const auto skipDigits = [&at, end] {
    const char* const start = at;
    while (at != end && isDigit(*at)) ++at;
    return at - start;
  };
  auto digits = skipDigits();
  if (at != end && (*at == '.' || (commaIsDecimalMark && *at == ','))) {
    ++at;
    digits += skipDigits();
  }
  if (digits == 0) return false;
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    if (at != end && (*at == '+' || *at == '-')) ++at;
    if (skipDigits() == 0) return false;
  }
  return at == end;
}

struct NumberCandidate {
  CellContent content;
  // For a number: the cell without the blanks around it and without a plus sign.
  std::string_view text;
};

NumberCandidate readNumberText(std::string_view cell, bool commaIsDecimalMark) {
  std::string_view text = trimBlanks(cell);
  if (text.empty()) return {CellContent::Empty, {}};
  const bool signed_ = text.front() == '+' || text.front() == '-';
  if (!isUnsignedNumber(text.substr(signed_ ? 1 : 0), commaIsDecimalMark)) {
    return {CellContent::NotANumber, {}};
  }
  if (text.front() == '+') text.remove_prefix(1);
  return {CellContent::Number, text};
}

}  // namespace

CellReading readCellNumber(std::string_view cell, bool commaIsDecimalMark) {
  const NumberCandidate candidate = readNumberText(cell, commaIsDecimalMark);
  if (candidate.content != CellContent::Number) return {candidate.content, {}};
  std::string number(candidate.text);
  if (commaIsDecimalMark) std::ranges::replace(number, ',', '.');
  return {CellContent::Number, std::move(number)};
}

CellValue readCellValue(std::string_view cell, bool commaIsDecimalMark) {
  const NumberCandidate candidate = readNumberText(cell, commaIsDecimalMark);
  if (candidate.content != CellContent::Number) return {candidate.content};
  std::string_view text = candidate.text;
  // The core reads only the period; a short text stays in the string itself.
  std::string withPeriod;
  if (commaIsDecimalMark && text.find(',') != std::string_view::npos) {
    withPeriod = text;
    std::ranges::replace(withPeriod, ',', '.');
    text = withPeriod;
  }
  try {
    return {CellContent::Number, readFieldNumber(text)};
  } catch (const CalculationError&) {
    return {CellContent::Number, 0.0, true};
  }
}

}  // namespace velmora::check
