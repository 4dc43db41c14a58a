#include "cell_number.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace velmora::check {
namespace {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CellReading readCellNumber(std::string_view cell, bool commaIsDecimalMark) {
  std::string_view text = trimBlanks(cell);
  if (text.empty()) return {CellContent::Empty, {}};
  const bool plus = text.front() == '+';
  if (plus) text.remove_prefix(1);

  std::string number(text);
  if (commaIsDecimalMark) std::ranges::replace(number, ',', '.');
  // from_chars would also read "inf" and "nan": a number here starts with a
  // digit or a period, after its sign.
  const std::size_t signLength = !plus && !number.empty() && number.front() == '-' ? 1 : 0;
  if (number.size() == signLength) return {CellContent::NotANumber, {}};
  const char first = number[signLength];
  if (!(first >= '0' && first <= '9') && first != '.') return {CellContent::NotANumber, {}};

  double value = 0.0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  const bool read = error == std::errc() || error == std::errc::result_out_of_range;
  if (!read || stop != end) return {CellContent::NotANumber, {}};
  return {CellContent::Number, std::move(number)};
}

}  // namespace velmora::check
