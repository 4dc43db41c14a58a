#pragma once

// The five inputs of a calculation, described once for every place that shows or
// reads them: the window's fields, their labels and units (form/, and the page
// through its generator), and the columns velmora-check finds in a parts list's
// header and lists in its help. Adding an input starts here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace velmora {

// In the order a calculation takes them (ThermalInputs, decide's arguments).
enum class Input { Tamb, Pth, Rthjair, Rthjcase, Tmax };

struct InputDescription {
  Input input;
  // The name of the window's field, which users' notes and the tests know it by.
  std::string_view fieldName;
  // The French label before the field: the name messages and the help use too.
  std::string_view label;
  // The unit the window shows after the field, then any other that a parts
  // list's cell may write after its number; empty past the last.
  std::array<std::string_view, 2> units;
  // The words a parts list's header may name the column with; empty past the
  // last. They are compared without case, accents, signs or a unit in brackets.
  std::array<std::string_view, 2> headerWords;
  // The field's text when the window opens.
  std::string_view textAtStart;

  [[nodiscard]] constexpr std::string_view unit() const { return units.front(); }

  // The units in use, without the empty places.
  [[nodiscard]] constexpr std::span<const std::string_view> cellUnits() const {
    return {units.data(), usedCount(units)};
  }
  [[nodiscard]] constexpr std::span<const std::string_view> usedHeaderWords() const {
    return {headerWords.data(), usedCount(headerWords)};
  }

 private:
  static constexpr std::size_t usedCount(const std::array<std::string_view, 2>& texts) {
    return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), std::string_view{}) -
                                    texts.begin());
  }
};

inline constexpr std::array<InputDescription, 5> kInputs = {{
    {.input = Input::Tamb, .fieldName = "Tamb", .label = "Tamb", .units = {"°C"},
     .headerWords = {"Tamb"}, .textAtStart = "25"},
    {.input = Input::Pth, .fieldName = "Pth", .label = "Pth", .units = {"W"},
     .headerWords = {"Pth"}, .textAtStart = ""},
    // A kelvin of difference is a degree Celsius of difference.
    {.input = Input::Rthjair, .fieldName = "Rthjair", .label = "Rthj-air", .units = {"°C/W", "K/W"},
     .headerWords = {"Rthj-air"}, .textAtStart = ""},
    {.input = Input::Rthjcase, .fieldName = "Rthjcase", .label = "Rthj-case",
     .units = {"°C/W", "K/W"}, .headerWords = {"Rthj-case"}, .textAtStart = ""},
    // The field is named Tmax, the junction's greatest temperature that its
    // label calls Tjmax: a header may say either.
    {.input = Input::Tmax, .fieldName = "Tmax", .label = "Tjmax", .units = {"°C"},
     .headerWords = {"Tjmax", "Tmax"}, .textAtStart = "200"},
}};

// Whether each input's description stands where its enumerator says.
constexpr bool inputsInTheirEnumeratorsPlaces() {
  std::size_t place = 0;
  return std::all_of(kInputs.begin(), kInputs.end(), [&place](const InputDescription& described) {
    return described.input == static_cast<Input>(place++);
  });
}
static_assert(inputsInTheirEnumeratorsPlaces());

constexpr const InputDescription& describedInput(Input input) {
  return kInputs[static_cast<std::size_t>(input)];
}

}  // namespace velmora
