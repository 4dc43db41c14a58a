#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calculation_inputs.h"
#include "csv_record.h"

namespace velmora::parts {

// The five inputs of a calculation, in the order of the window's fields.
using Quantity = Input;
inline constexpr std::size_t kQuantityCount = kInputs.size();

// The columns the program adds, in the order it adds them: four always, then the
// part's three limits when they are asked for.
enum class Added {
  Verdict,
  Tj,
  RthRadAir,
  Sentence,
  PmaxFreeAir,
  TambMaxFreeAir,
  PmaxPerfectHeatsink
};
inline constexpr std::size_t kAddedCount = 4;
inline constexpr std::size_t kLimitCount = 3;
inline constexpr std::size_t kMostAdded = kAddedCount + kLimitCount;

// The UTF-8 header of an added column as the program writes it.
std::string_view addedHeader(Added column);

// A header reduced to what identifies it: accents and case taken off, a unit in
// brackets at its end dropped, and only letters and digits kept, so that
// "Rthj-air", "RTHJ AIR" and "Rthj-air (°C/W)" are one name.
std::string headerKey(std::string_view utf8Header);

// The input a header names (by one of its header words), if it names one: a header
// that names nothing (empty, or signs only) is one of the user's columns.
std::optional<Quantity> quantityNamed(std::string_view utf8Header);

// The units a number of a quantity's column may be followed by, as a cell
// formatted with its unit is saved "as shown": its units in kInputs.
std::span<const std::string_view> unitsOf(Quantity quantity);

// A cell's text as a message quotes it: cut, after a whole character, when long.
std::string excerpt(std::string_view utf8Text);

// A header that cannot be used; the message is French and UTF-8, the line the
// file's, 0 when none applies.
class HeaderError : public std::runtime_error {
 public:
  // Inputs missing from the header, or an input named twice in it.
  enum class Kind { Missing, Repeated };
  explicit HeaderError(const std::string& message, Kind kind = Kind::Missing, std::size_t line = 0)
      : std::runtime_error(message), kind_(kind), line_(line) {}
  // The same fault, on a line of the file.
  HeaderError(const HeaderError& error, std::size_t line)
      : std::runtime_error(error), kind_(error.kind_), line_(line) {}
  Kind kind() const noexcept { return kind_; }
  std::size_t line() const noexcept { return line_; }

 private:
  Kind kind_;
  std::size_t line_;
};

// Where the program finds its inputs in a record and puts its results.
// The added columns go after the file's own; a header that ends with exactly the
// four headers the program writes, in its order (a file checked before), has
// them filled in place, so that checking twice changes nothing. Every other
// column is the user's and is left as it is, whatever its name.
class ColumnLayout {
 public:
  // `header` is the header record, in UTF-8. Without a Tamb column, `tambGiven`
  // tells whether the ambient temperature comes from elsewhere; `withLimits`
  // adds the limits' columns.
  // Throws HeaderError naming the missing or repeated columns.
  ColumnLayout(const CsvRecord& header, bool tambGiven, bool withLimits = false);

  // The column of a quantity; none for Tamb when the file has no such column.
  std::optional<std::size_t> input(Quantity quantity) const {
    return inputs_[static_cast<std::size_t>(quantity)];
  }
  // The column headed "Radiateur commun", if any: rows with the same text in it
  // share one heatsink.
  std::optional<std::size_t> heatsinkColumn() const { return heatsinkColumn_; }
  // The quantity whose column a column is, if it is an input's.
  std::optional<Quantity> quantityAt(std::size_t column) const;
  // The header of a quantity's column, as the file writes it (UTF-8), cut when long.
  const std::string& inputHeader(Quantity quantity) const {
    return inputHeaders_[static_cast<std::size_t>(quantity)];
  }
  std::size_t output(Added column) const { return firstAdded_ + static_cast<std::size_t>(column); }
  // How many columns the program adds: kAddedCount, or kMostAdded with the limits.
  std::size_t addedCount() const noexcept { return addedCount_; }
  // The header's width, and the width of every written record but those longer
  // than the header, whose extra cells follow.
  std::size_t inputWidth() const noexcept { return inputWidth_; }
  std::size_t outputWidth() const noexcept { return outputWidth_; }
  // The added column at an output position, if any.
  std::optional<Added> addedAt(std::size_t position) const;

 private:
  std::array<std::optional<std::size_t>, kQuantityCount> inputs_{};
  std::array<std::string, kQuantityCount> inputHeaders_{};
  std::optional<std::size_t> heatsinkColumn_;
  std::size_t firstAdded_ = 0;  // the added columns are side by side, in their order
  std::size_t addedCount_ = kAddedCount;
  std::size_t inputWidth_ = 0;
  std::size_t outputWidth_ = 0;
};

// The spreadsheet's name of a column: A for the first, Z, AA, AB...
std::string columnLetters(std::size_t index);

}  // namespace velmora::parts
