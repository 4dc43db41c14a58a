#include "cell_number.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "calculation_error.h"
#include "number_text.h"

namespace velmora::check {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text of a cell that may hold a number: blanks around it and a plus sign
// (which std::from_chars does not take) taken off. from_chars would also read
// "inf" and "nan": a number here starts with a digit or a decimal mark, after
// its sign.
struct NumberCandidate {
  CellContent content;
  std::string_view text;
};

NumberCandidate numberCandidate(std::string_view cell, bool commaIsDecimalMark) {
  std::string_view text = trimBlanks(cell);
  if (text.empty()) return {CellContent::Empty, {}};
  const bool plus = text.front() == '+';
  if (plus) text.remove_prefix(1);
  const std::size_t signLength = !plus && text.starts_with('-') ? 1 : 0;
  if (text.size() == signLength) return {CellContent::NotANumber, {}};
  const char first = text[signLength];
  const bool startsNumber =
      (first >= '0' && first <= '9') || first == '.' || (commaIsDecimalMark && first == ',');
  if (!startsNumber) return {CellContent::NotANumber, {}};
  return {CellContent::Number, text};
}

}  // namespace

CellReading readCellNumber(std::string_view cell, bool commaIsDecimalMark) {
  const CellValue reading = readCellValue(cell, commaIsDecimalMark);
  if (reading.content != CellContent::Number) return {reading.content, {}};
  std::string number(numberCandidate(cell, commaIsDecimalMark).text);
  if (commaIsDecimalMark) std::ranges::replace(number, ',', '.');
  return {CellContent::Number, std::move(number)};
}

CellValue readCellValue(std::string_view cell, bool commaIsDecimalMark) {
  const NumberCandidate candidate = numberCandidate(cell, commaIsDecimalMark);
  if (candidate.content != CellContent::Number) return {candidate.content};
  std::string_view text = candidate.text;
  // from_chars reads only the period; a short text stays in the string itself.
  std::string withPeriod;
  if (commaIsDecimalMark && text.find(',') != std::string_view::npos) {
    withPeriod = text;
    std::ranges::replace(withPeriod, ',', '.');
    text = withPeriod;
  }

  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (stop != end) return {CellContent::NotANumber};
  // A text from_chars reads whole and within range gives the correctly rounded
  // double, the very one readFieldNumber gives.
  if (error == std::errc()) return {CellContent::Number, value};
  if (error != std::errc::result_out_of_range) return {CellContent::NotANumber};
  // Beyond the range of a double or below it: the core decides between an
  // overflow and the nearest double.
  try {
    return {CellContent::Number, readFieldNumber(text)};
  } catch (const CalculationError&) {
    return {CellContent::Number, 0.0, true};
  }
}

}  // namespace velmora::check
