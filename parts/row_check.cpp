/*
 * Turns one record of a parts list into its added cells. readRowInputs reads the five inputs
 * strictly, and checkRow runs the calculation with the margin, then writes Tj, the heatsink value
 * and the limits as text. sharedHeatsinkRow replaces a computed row's verdict with that of the
 * heatsink it shares with other rows. A row that cannot be computed becomes an outcome whose
 * verdict is "Erreur : " followed by a French problem naming its row and, where one applies, its
 * column. inputsAllEmpty and countDecimalMarks let the caller pass over rows with no part and
 * tally the decimal marks of the whole stream.
 */
#include "row_check.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "calculation_error.h"
#include "cell_number.h"
#include "number_text.h"
#include "part_limits.h"
#include "safety_margin.h"
#include "shared_heatsink.h"
#include "thermal_decision.h"

namespace velmora::parts {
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
  // A quantity without a column, such as a Tamb that should come from the settings, names only the
  // row.
  if (const auto column = layout.input(quantity)) {
    text += ", colonne " + columnLetters(*column) + " (" + layout.inputHeader(quantity) + ")";
  }
  return text;
}

RowOutcome notComputed(std::string problem) {
  RowOutcome outcome;
  // The problem goes into the verdict cell so the written row shows it; the other added cells stay
  // empty.
  outcome.verdict = "Erreur : " + problem;
  outcome.problem = std::move(problem);
  return outcome;
}

std::string overflowProblem(const CsvRecord& record, std::size_t row) {
  return rowName(record, row) + " : dépassement de capacité, une valeur est trop grande";
}

// Why a cell such as "1,250" cannot be read: its two readings, and what the file lacks.
std::string ambiguityProblem(const CellNumber& reading, std::string_view cell,
                             const DecimalMarks& marks) {
  // ambiguousMark is the mark that can be read either way. The first reading treats it as the
  // decimal mark and is written with it; the second treats it as a thousands separator.
  const bool comma = reading.ambiguousMark == ',';
  return "« " + excerpt(cell) + " » se lit " +
         numberToText(reading.value, std::string_view(&reading.ambiguousMark, 1)) + " ou " +
         numberToText(reading.groupedValue) + " selon que " + (comma ? "la virgule" : "le point") +
         " y est le séparateur décimal ou sépare les milliers, et " +
         (marks.both ? "le fichier a des nombres écrits avec l'un et avec l'autre"
                     : "aucun autre nombre du fichier ne montre son séparateur décimal");
}

// The problem with a cell that is not a number, or nothing when it is one.
std::optional<std::string> cellProblem(const CellNumber& reading, std::string_view cell,
                                       const DecimalMarks& marks) {
  // Each content with a known meaning returns here; NotANumber falls through to the general
  // message below.
  switch (reading.content) {
    case CellContent::Number:
      return std::nullopt;
    case CellContent::Empty:
      return "cellule vide";
    case CellContent::Ambiguous:
      return ambiguityProblem(reading, cell, marks);
    case CellContent::NotANumber:
      break;
  }
  return "« " + excerpt(cell) + " » n'est pas un nombre";
}

std::string_view inputCell(const CsvRecord& record, const ColumnLayout& layout, Quantity quantity) {
  const auto column = layout.input(quantity);
  // A quantity with no column reads as an empty cell, which readRowInputs may fill with the
  // settings' Tamb.
  return column ? record.text(*column) : std::string_view();
}

// A limit as its cell shows it: empty where there is none.
std::string limitText(std::optional<double> limit, std::string_view decimalMark) {
  return limit ? numberToText(*limit, decimalMark) : std::string();
}

// Why a heatsink cannot be sized, naming the row at fault where there is one.
std::string heatsinkProblem(SharedHeatsinkProblem problem, std::optional<std::size_t> problemRow) {
  // Empty when no single row is at fault, so the messages below end without naming a row.
  const std::string atRow = problemRow ? " à la ligne " + std::to_string(*problemRow) : "";
  switch (problem) {
    case SharedHeatsinkProblem::AmbientsDiffer:
      return "ses composants ne sont pas tous à la même Tamb";
    case SharedHeatsinkProblem::NegativePower:
      return "une puissance négative" + atRow +
             ", or un radiateur ne reçoit que la chaleur que ses composants lui donnent";
    case SharedHeatsinkProblem::NoPart:
    case SharedHeatsinkProblem::NoPower:
      // No part and zero power are both told as a sum of powers equal to 0.
      return "la somme des puissances de ses composants vaut 0, division par zéro";
    case SharedHeatsinkProblem::Overflow:
    case SharedHeatsinkProblem::None:
      break;
  }
  // Overflow ends up here. None does too, though sharedHeatsinkRow calls this only when there is a
  // problem.
  return "dépassement de capacité, une valeur est trop grande" + atRow;
}

// A computed row given its heatsink's verdict; its Tj stays its own in free air.
RowOutcome withVerdict(RowOutcome outcome, VerdictKind kind, std::string sentence,
                       std::string rthRadAir) {
  // Only the verdict and its texts change; tj, limits, inputs and readWithFileMark stay those of
  // the row alone.
  outcome.kind = kind;
  outcome.verdict = verdictWord(kind);
  outcome.sentence = std::move(sentence);
  outcome.rthRadAir = std::move(rthRadAir);
  return outcome;
}

}  // namespace

bool inputsAllEmpty(const CsvRecord& record, const ColumnLayout& layout) {
  for (std::size_t i = 0; i < kQuantityCount; ++i) {
    // Any non-blank input cell means the row holds a part. A quantity without a column counts as
    // blank.
    if (!isBlankCell(inputCell(record, layout, static_cast<Quantity>(i)))) return false;
  }
  return true;
}

void countDecimalMarks(const CsvRecord& record, const ColumnLayout& layout,
                       DecimalMarkCount& count) {
  // Every cell of the record is looked at, including those beyond the header's width.
  for (std::size_t column = 0; column < record.size(); ++column) {
    const std::string_view cell = record.text(column);
    // Only a cell with a period or a comma can show a decimal mark; the numbers
    // the program wrote in a file checked before tell nothing of the user's.
    if (cell.find_first_of(".,") == std::string_view::npos ||
        (column < layout.inputWidth() && layout.addedAt(column))) {
      continue;
    }
    const auto quantity = layout.quantityAt(column);
    // A column holding a known quantity is read with that quantity's units; other columns are read
    // without units.
    count.add(quantity ? decimalMarkShown(cell, unitsOf(*quantity)) : decimalMarkShown(cell));
  }
}

RowInputs readRowInputs(const CsvRecord& record, std::size_t row, const ColumnLayout& layout,
                        const RowSettings& settings) {
  std::array<double, kQuantityCount> numbers{};
  bool overflow = false;
  RowInputs read;
  for (std::size_t i = 0; i < kQuantityCount; ++i) {
    const auto quantity = static_cast<Quantity>(i);
    const std::string_view cell = inputCell(record, layout, quantity);
    // Each cell is read with the marks the file is sure of and with its quantity's units.
    CellNumber reading = readCellNumber(cell, settings.marks.sure, unitsOf(quantity));
    // Only an empty Tamb cell takes the ambient from the settings; a Tamb cell holding text is
    // read as written.
    if (reading.content == CellContent::Empty && quantity == Quantity::Tamb && settings.tamb) {
      reading = {CellContent::Number, *settings.tamb};
    }
    // The flag gathers every cell read so far and is copied into a failure, so a refused row still
    // reports it.
    read.readWithFileMark = read.readWithFileMark || reading.readWithFileMark;
    if (auto problem = cellProblem(reading, cell, settings.marks)) {
      // The first unreadable cell, in the order of the quantities, stops the reading; the cells
      // after it are not looked at.
      read.failure = notComputed(where(record, row, layout, quantity) + " : " + *problem);
      read.failure.readWithFileMark = read.readWithFileMark;
      return read;
    }
    numbers[i] = reading.value;
    overflow = overflow || reading.overflow;
  }
  // A cell that is not a number is told before a value too large for the calculation.
  if (overflow) {
    read.failure = notComputed(overflowProblem(record, row));
    return read;
  }
  // The binding takes the numbers in the order of the Quantity values, so that order must stay
  // tamb, pth, rthjair, rthjcase, tmax.
  const auto& [tamb, pth, rthjair, rthjcase, tmax] = numbers;
  read.inputs = {.tamb = tamb, .pth = pth, .rthjair = rthjair, .rthjcase = rthjcase, .tmax = tmax};
  return read;
}

RowOutcome checkRow(const CsvRecord& record, std::size_t row, const ColumnLayout& layout,
                    const RowSettings& settings) {
  RowInputs read = readRowInputs(record, row, layout, settings);
  // A row that cannot be read is returned with the problem readRowInputs built for it.
  if (!read.inputs) return std::move(read.failure);
  const ThermalInputs& inputs = *read.inputs;

  RowOutcome outcome;
  outcome.readWithFileMark = read.readWithFileMark;
  try {
    // The calculation the window makes, from the same numbers: the sentence is
    // the window's, and Tj and the heatsink limit are the numbers it quotes.
    outcome.inputs = inputs;
    // The calculation and the limits may throw CalculationError, which the catch below turns into
    // a row that is not computed.
    Calculation calculation = calculateWithMargin(inputs, settings.margin, settings.decimalMark);
    outcome.kind = calculation.verdict.kind;
    outcome.verdict = verdictWord(calculation.verdict.kind);
    outcome.sentence = std::move(calculation.verdict.text);
    outcome.tj = numberToText(calculation.tj, settings.decimalMark);
    // The heatsink value is written only with the "Dissipateur" verdict; for the other verdicts
    // its cell stays empty.
    if (calculation.verdict.kind == VerdictKind::Bof) {
      outcome.rthRadAir = numberToText(calculation.rthRadAir, settings.decimalMark);
    }
    if (settings.limits) {
      // A limit that partLimits does not give leaves its cell empty.
      const PartLimits limits = partLimits(inputs, settings.margin);
      outcome.limits = {limitText(limits.powerWithoutHeatsink, settings.decimalMark),
                        limitText(limits.ambientWithoutHeatsink, settings.decimalMark),
                        limitText(limits.powerWithPerfectHeatsink, settings.decimalMark)};
    }
  } catch (const CalculationError& error) {
    // A division by zero is blamed on the Pth column; every other reason is told as an overflow of
    // the row.
    if (error.reason() == CalculationError::Reason::DivisionByZero) {
      return notComputed(where(record, row, layout, Quantity::Pth) +
                         " : la puissance vaut 0, division par zéro");
    }
    return notComputed(overflowProblem(record, row));
  }
  // Reached only when the calculation, and the limits when asked for, did not throw.
  outcome.computed = true;
  return outcome;
}

std::string_view heatsinkName(const CsvRecord& record, const ColumnLayout& layout) {
  const auto column = layout.heatsinkColumn();
  if (!column) return {};
  std::string_view name = record.text(*column);
  // Only spaces and tabs are trimmed; a cell made only of them gives an empty name, and the part
  // is then treated as alone.
  const auto first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  name.remove_prefix(first);
  // find_last_not_of cannot fail here, because a character other than a blank was found above.
  return name.substr(0, name.find_last_not_of(" \t") + 1);
}

RowOutcome sharedHeatsinkRow(RowOutcome alone, const CsvRecord& record, std::size_t row,
                             std::string_view name, const HeatsinkGroup& group,
                             const RowSettings& settings, HeatsinkTexts& last) {
  // A row that was not computed keeps its own problem, and a heatsink holding a single row changes
  // nothing.
  if (!alone.computed || group.rows < 2) return alone;
  const auto refused = [&](const std::string& why) {
    RowOutcome outcome = notComputed(rowName(record, row) + " : radiateur commun « " +
                                     excerpt(name) + " » : " + why);
    // The refusal keeps the row's decimal-mark flag, which the check over the whole stream relies
    // on.
    outcome.readWithFileMark = alone.readWithFileMark;
    return outcome;
  };
  // When any row of the group cannot be read, every row of the group is refused, with the row at
  // fault named.
  if (group.unreadableRow) {
    return refused("la ligne " + std::to_string(*group.unreadableRow) +
                   " ne se calcule pas, et rien n'est donné sans elle");
  }
  // The verdict is kept for a run of rows on the same group and computed again when the group
  // changes. Rows on heatsinks A, A, B, A compute A's verdict twice.
  if (last.group != &group) {
    last = {.group = &group, .verdict = group.parts.verdict(), .sentence = {}, .value = {}};
    // The sentence and value are prepared only for a sizable "Dissipateur" verdict, the only case
    // that uses them below.
    if (last.verdict.problem == SharedHeatsinkProblem::None &&
        last.verdict.kind == VerdictKind::Bof) {
      last.sentence = heatsinkSentence(last.verdict.rthRadAir, settings.decimalMark);
      last.value = numberToText(last.verdict.rthRadAir, settings.decimalMark);
    }
  }
  const SharedHeatsinkVerdict& heatsink = last.verdict;
  if (heatsink.problem != SharedHeatsinkProblem::None) {
    return refused(heatsinkProblem(heatsink.problem, group.problemRow));
  }
  // No part needs the heatsink: each row's verdict is its own in free air.
  if (heatsink.kind == VerdictKind::Good || heatsink.kind == VerdictKind::None) return alone;
  if (heatsink.kind == VerdictKind::Bad) {
    // A verdict of "Impossible" goes to the leading row and to any row that is "Impossible" on its
    // own; every other row of the group is refused, with the leading row named.
    if (row == group.leadingRow || alone.kind == VerdictKind::Bad) {
      return withVerdict(std::move(alone), VerdictKind::Bad, std::string(kChangePartSentence), {});
    }
    return refused("la ligne " + std::to_string(group.leadingRow) +
                   " ne peut être refroidie, même par un radiateur parfait");
  }
  // Every row of the group gets the same heatsink sentence and value; its Tj stays its own.
  return withVerdict(std::move(alone), VerdictKind::Bof, last.sentence, last.value);
}

}  // namespace velmora::parts
