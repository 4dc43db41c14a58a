#pragma once

// The main window as both front-ends draw it: every control with its place,
// texts and font, the focus order, the title and the client size. Positions and
// sizes are pixels at 96 dots per inch from the top left of the client area;
// each front-end scales them to its screen.
//
// The controls keep the names of the window's first version, which users' notes,
// the tests and accessibility tools know them by, though some no longer say what
// the control does:
//   Lb1       the heading "Environnement:" over the ambient temperature and the
//             power (the other labels are Lbl2 to Lbl15);
//   Good, Bof, Bad
//             the pictures of the three verdicts: no heatsink needed, a heatsink
//             with thermal paste ("bof": only just), change the package;
//   Affich    (from "affichage") the verdict box, where the sentence is shown;
//   Command1  the button "Faire le calcul", which makes the calculation;
//   Output    the button "Quitter", which ends the program: it writes nothing.
// Front-ends take what a control does from its description (a button's action, a
// field's caption and unit), never from its name.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "calculation_inputs.h"
#include "pixel_art.h"

namespace velmora::form {

enum class ControlKind { Label, TextBox, VerdictBox, PushButton, Picture };

// Headings are bold and underlined; every other text is plain.
enum class TextStyle { Plain, Heading };

// What a button does when pressed: the calculation (Command1_Click), or the end
// of the program (Output_Click).
enum class ButtonAction { Calculate, Quit };

struct Box {
  int left;
  int top;
  int width;
  int height;
};

struct Control {
  std::string_view name;
  ControlKind kind;
  // A label's or button's caption, or a field's text at start.
  std::string_view text;
  Box box;
  std::string_view tooltip = {};
  TextStyle style = TextStyle::Plain;
  std::optional<Picture> picture = std::nullopt;
  // A field's caption and unit: the names of the labels that say what it holds,
  // empty where there is none.
  std::string_view caption = {};
  std::string_view unit = {};
  std::optional<ButtonAction> action = std::nullopt;
  // What a screen reader calls a control whose caption does not say it: a
  // field by its label and unit, a picture by the verdict it stands for.
  std::string_view accessibleName = {};
  std::string_view accessibleDescription = {};
};

struct Size {
  int width;
  int height;
};

struct Font {
  std::string_view family;
  double pointSize;
};

inline constexpr std::string_view kTitle = "Velmora V1.0";
inline constexpr Size kClientSize{317, 256};
inline constexpr Font kDesignFont{"MS Sans Serif", 8.25};
// Where the design face is missing or cannot give a size, the first of these
// that is installed: the design face's scalable sibling on Windows, then faces
// with the same widths.
inline constexpr std::array<std::string_view, 3> kFallbackFontFamilies = {
    "Microsoft Sans Serif", "Liberation Sans", "Arial"};

// What a screen reader calls an input's field, its label and unit: "Tamb (°C)".
class LabelWithUnit {
 public:
  constexpr LabelWithUnit() = default;
  constexpr explicit LabelWithUnit(const InputDescription& input) {
    for (const std::string_view part :
         {input.label, std::string_view(" ("), input.unit(), std::string_view(")")}) {
      if (size_ + part.size() > text_.size()) throw std::length_error("a field's name is too long");
      std::copy(part.begin(), part.end(), text_.begin() + static_cast<std::ptrdiff_t>(size_));
      size_ += part.size();
    }
  }
  [[nodiscard]] constexpr std::string_view text() const { return {text_.data(), size_}; }

 private:
  std::array<char, 32> text_{};
  std::size_t size_ = 0;
};

inline constexpr std::array<LabelWithUnit, kInputs.size()> kLabelsWithUnits = [] {
  std::array<LabelWithUnit, kInputs.size()> names{};
  std::transform(kInputs.begin(), kInputs.end(), names.begin(),
                 [](const InputDescription& input) { return LabelWithUnit(input); });
  return names;
}();

// The controls of an input: its label, named `name`; its field, captioned by the
// label `caption` and followed by the label `unit`; and that unit label.
constexpr Control inputLabel(std::string_view name, Input input, Box box,
                             std::string_view tooltip = {}) {
  return {.name = name, .kind = ControlKind::Label, .text = describedInput(input).label,
          .box = box, .tooltip = tooltip};
}
constexpr Control inputField(Input input, Box box, std::string_view caption,
                             std::string_view unit, std::string_view description = {}) {
  const InputDescription& described = describedInput(input);
  return {.name = described.fieldName, .kind = ControlKind::TextBox,
          .text = described.textAtStart, .box = box, .caption = caption, .unit = unit,
          .accessibleName = kLabelsWithUnits[static_cast<std::size_t>(input)].text(),
          .accessibleDescription = description};
}
constexpr Control unitLabel(std::string_view name, Input input, Box box) {
  return {.name = name, .kind = ControlKind::Label, .text = describedInput(input).unit(),
          .box = box};
}

// The tooltips of the first two labels, which their fields' descriptions repeat
// for screen readers.
inline constexpr std::string_view kAmbientHint = "Autour du boitier";
inline constexpr std::string_view kPowerHint = "Calculée";

// In reading order, which is also the order of creation: a later control lies
// above an earlier one, so the two tall headings stay beneath the controls
// their boxes reach over.
inline constexpr std::array kControls = {
    Control{.name = "Lb1", .kind = ControlKind::Label, .text = "Environnement:",
            .box = {16, 8, 97, 33}, .style = TextStyle::Heading},
    inputLabel("Lbl2", Input::Tamb, {16, 24, 41, 17}, kAmbientHint),
    inputField(Input::Tamb, {48, 24, 33, 19}, "Lbl2", "Lbl11", kAmbientHint),
    unitLabel("Lbl11", Input::Tamb, {88, 24, 25, 17}),
    inputLabel("Lbl3", Input::Pth, {16, 48, 25, 17}, kPowerHint),
    inputField(Input::Pth, {48, 48, 49, 19}, "Lbl3", "Lbl12", kPowerHint),
    unitLabel("Lbl12", Input::Pth, {104, 48, 25, 17}),
    Control{.name = "Lbl4", .kind = ControlKind::Label, .text = "Paramètres liés au composant:",
            .box = {16, 88, 185, 25}, .style = TextStyle::Heading},
    inputLabel("Lbl5", Input::Rthjair, {16, 104, 49, 25}),
    inputField(Input::Rthjair, {72, 104, 41, 19}, "Lbl5", "Lbl13"),
    unitLabel("Lbl13", Input::Rthjair, {120, 112, 41, 17}),
    inputLabel("Lbl7", Input::Tmax, {176, 104, 41, 17}),
    inputField(Input::Tmax, {208, 104, 33, 19}, "Lbl7", "Lbl15"),
    unitLabel("Lbl15", Input::Tmax, {248, 104, 25, 17}),
    inputLabel("Lbl6", Input::Rthjcase, {16, 136, 49, 25}),
    inputField(Input::Rthjcase, {72, 136, 41, 19}, "Lbl6", "Lbl14"),
    unitLabel("Lbl14", Input::Rthjcase, {120, 144, 41, 17}),
    Control{.name = "Bad", .kind = ControlKind::Picture, .text = "", .box = {264, 152, 32, 32},
            .picture = Picture::BurningMatch,
            .accessibleName = "Changez de boitier ou de composant"},
    Control{.name = "Good", .kind = ControlKind::Picture, .text = "", .box = {168, 160, 32, 32},
            .picture = Picture::Handshake, .accessibleName = "Montage sans dissipateur possible"},
    Control{.name = "Bof", .kind = ControlKind::Picture, .text = "", .box = {216, 160, 32, 32},
            .picture = Picture::WarningTriangle,
            .accessibleName = "Radiateur avec pâte thermique nécessaire"},
    Control{.name = "Lbl8", .kind = ControlKind::Label, .text = "Décision de Velmora :",
            .box = {16, 168, 145, 17}, .style = TextStyle::Heading},
    Control{.name = "Affich", .kind = ControlKind::VerdictBox, .text = "",
            .box = {16, 192, 289, 25}, .caption = "Lbl8", .accessibleName = "Décision de Velmora"},
    Control{.name = "Command1", .kind = ControlKind::PushButton, .text = "Faire le calcul",
            .box = {16, 224, 105, 25}, .tooltip = "Ca va chauffer!",
            .action = ButtonAction::Calculate},
    Control{.name = "Output", .kind = ControlKind::PushButton, .text = "Quitter",
            .box = {224, 224, 81, 25}, .tooltip = "Bye !", .action = ButtonAction::Quit},
};

// Focus starts in the first; Tab follows the list and wraps. Tmax comes last,
// after the buttons.
inline constexpr std::array<std::string_view, 8> kFocusOrder = {
    "Tamb", "Pth", "Rthjair", "Rthjcase", "Affich", "Command1", "Output", "Tmax"};

// The fields whose texts a calculation reads, in the order the calculation takes them.
inline constexpr std::array<std::string_view, kInputs.size()> kCalculationFields = [] {
  std::array<std::string_view, kInputs.size()> names{};
  std::transform(kInputs.begin(), kInputs.end(), names.begin(),
                 [](const InputDescription& input) { return input.fieldName; });
  return names;
}();

// The control named so; every name looked up is in the table.
constexpr const Control& control(std::string_view name) {
  // std::find_if rather than std::ranges::find: the WebAssembly toolchain's C++
  // library has no ranges algorithms yet.
  const auto* const found = std::find_if(kControls.begin(), kControls.end(),
                                         [name](const Control& c) { return c.name == name; });
  if (found == kControls.end()) throw std::out_of_range("no control of that name");
  return *found;
}

}  // namespace velmora::form
