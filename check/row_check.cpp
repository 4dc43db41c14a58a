#include "row_check.h"

#include <array>
#include <cstddef>

#include "calculation_error.h"
#include "cell_number.h"
#include "number_text.h"
#include "thermal_decision.h"

namespace velmora::check {
namespace {

std::string_view verdictWord(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::Good:
      return "Bon";
    case VerdictKind::Bof:
      return "Dissipateur";
    case VerdictKind::Bad:
      return "Impossible";
    case VerdictKind::None:
      break;
  }
  // Tj exactly at Tjmax: the calculation gives no verdict.
  return "Aucun";
}

// The row as the spreadsheet shows it, and the file's line where it is another.
std::string rowName(const CsvRecord& record, std::size_t row) {
  std::string text = "ligne " + std::to_string(row);
  if (record.line() != row) text += " (ligne " + std::to_string(record.line()) + " du fichier)";
  return text;
}

std::string where(const CsvRecord& record, std::size_t row, const ColumnLayout& layout,
                  Quantity quantity) {
  std::string text = rowName(record, row);
  if (const auto column = layout.input(quantity)) {
    text += ", colonne " + columnLetters(*column) + " (" + layout.inputHeader(quantity) + ")";
  }
  return text;
}

RowOutcome notComputed(std::string problem) {
  RowOutcome outcome;
  outcome.verdict = "Erreur : " + problem;
  outcome.problem = std::move(problem);
  return outcome;
}

std::string overflowProblem(const CsvRecord& record, std::size_t row) {
  return rowName(record, row) + " : dépassement de capacité, une valeur est trop grande";
}

// The problem with a cell that is not a number, or nothing when it is one.
std::optional<std::string> cellProblem(CellContent content, std::string_view cell) {
  switch (content) {
    case CellContent::Number:
      return std::nullopt;
    case CellContent::Empty:
      return "cellule vide";
    case CellContent::NotANumber:
      break;
  }
  return "« " + excerpt(cell) + " » n'est pas un nombre";
}

}  // namespace

RowOutcome checkRow(const CsvRecord& record, std::size_t row, const ColumnLayout& layout,
                    const RowSettings& settings) {
  std::array<double, quantityCount> numbers{};
  bool overflow = false;
  for (std::size_t i = 0; i < quantityCount; ++i) {
    const auto quantity = static_cast<Quantity>(i);
    const auto column = layout.input(quantity);
    const std::string_view cell = column ? record.text(*column) : std::string_view();
    CellNumber reading = readCellNumber(cell);
    if (reading.content == CellContent::Empty && quantity == Quantity::Tamb && settings.tamb) {
      reading = {CellContent::Number, *settings.tamb};
    }
    if (auto problem = cellProblem(reading.content, cell)) {
      return notComputed(where(record, row, layout, quantity) + " : " + *problem);
    }
    numbers[i] = reading.value;
    overflow = overflow || reading.overflow;
  }
  // A cell that is not a number is told before a value too large for the calculation.
  if (overflow) return notComputed(overflowProblem(record, row));
  const auto& [tamb, pth, rthjair, rthjcase, tmax] = numbers;

  RowOutcome outcome;
  try {
    // The calculation the window makes, from the same numbers: the sentence is
    // the window's, and Tj and the heatsink limit are the numbers it quotes.
    const ThermalInputs inputs{
        .tamb = tamb, .pth = pth, .rthjair = rthjair, .rthjcase = rthjcase, .tmax = tmax};
    Calculation calculation = calculate(inputs, settings.decimalMark);
    outcome.verdict = verdictWord(calculation.verdict.kind);
    outcome.sentence = std::move(calculation.verdict.text);
    outcome.tj = numberToText(calculation.tj, settings.decimalMark);
    if (calculation.verdict.kind == VerdictKind::Bof) {
      outcome.rthRadAir = numberToText(calculation.rthRadAir, settings.decimalMark);
    }
  } catch (const CalculationError& error) {
    if (error.reason() == CalculationError::Reason::DivisionByZero) {
      return notComputed(where(record, row, layout, Quantity::Pth) +
                         " : la puissance vaut 0, division par zéro");
    }
    return notComputed(overflowProblem(record, row));
  }
  outcome.computed = true;
  return outcome;
}

}  // namespace velmora::check
