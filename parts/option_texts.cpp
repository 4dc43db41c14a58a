/*
 * Maps the texts a user gives to values. Separator names are matched exactly. Degrees come from
 * reading the text as a cell, and anything that is not a number, or that overflows, is refused.
 * The margin is built from those degrees.
 */
#include "option_texts.h"

#include "cell_number.h"

namespace velmora::parts {

std::optional<char> separatorOfName(std::string_view name) {
  if (name == ";" || name == ",") return name.front();
  if (name == "tab" || name == "tabulation" || name == "\t") return '\t';
  return std::nullopt;
}

std::optional<SafetyMargin> marginOfText(std::string_view text) {
  const std::optional<double> degrees = degreesOfText(text);
  if (!degrees) return std::nullopt;
  return SafetyMargin::ofDegrees(*degrees);
}

std::optional<double> degreesOfText(std::string_view text) {
  const CellNumber reading = readCellNumber(text);
  if (reading.content != CellContent::Number || reading.overflow) return std::nullopt;
  return reading.value;
}

}  // namespace velmora::parts
