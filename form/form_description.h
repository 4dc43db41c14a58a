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

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "pixel_art.h"

namespace velmora::form {

enum class ControlKind { Label, TextBox, VerdictBox, PushButton, Picture };

// Headings are bold and underlined; every other text is plain.
enum class TextStyle { Plain, Heading };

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

// In reading order, which is also the order of creation: a later control lies
// above an earlier one, so the two tall headings stay beneath the controls
// their boxes reach over.
inline constexpr std::array kControls = {
    Control{.name = "Lb1", .kind = ControlKind::Label, .text = "Environnement:",
            .box = {16, 8, 97, 33}, .style = TextStyle::Heading},
    Control{.name = "Lbl2", .kind = ControlKind::Label, .text = "Tamb", .box = {16, 24, 41, 17},
            .tooltip = "Autour du boitier"},
    Control{.name = "Tamb", .kind = ControlKind::TextBox, .text = "25", .box = {48, 24, 33, 19},
            .accessibleName = "Tamb (°C)", .accessibleDescription = "Autour du boitier"},
    Control{.name = "Lbl11", .kind = ControlKind::Label, .text = "°C", .box = {88, 24, 25, 17}},
    Control{.name = "Lbl3", .kind = ControlKind::Label, .text = "Pth", .box = {16, 48, 25, 17},
            .tooltip = "Calculée"},
    Control{.name = "Pth", .kind = ControlKind::TextBox, .text = "", .box = {48, 48, 49, 19},
            .accessibleName = "Pth (W)", .accessibleDescription = "Calculée"},
    Control{.name = "Lbl12", .kind = ControlKind::Label, .text = "W", .box = {104, 48, 25, 17}},
    Control{.name = "Lbl4", .kind = ControlKind::Label, .text = "Paramètres liés au composant:",
            .box = {16, 88, 185, 25}, .style = TextStyle::Heading},
    Control{.name = "Lbl5", .kind = ControlKind::Label, .text = "Rthj-air",
            .box = {16, 104, 49, 25}},
    Control{.name = "Rthjair", .kind = ControlKind::TextBox, .text = "",
            .box = {72, 104, 41, 19}, .accessibleName = "Rthj-air (°C/W)"},
    Control{.name = "Lbl13", .kind = ControlKind::Label, .text = "°C/W",
            .box = {120, 112, 41, 17}},
    Control{.name = "Lbl7", .kind = ControlKind::Label, .text = "Tjmax", .box = {176, 104, 41, 17}},
    Control{.name = "Tmax", .kind = ControlKind::TextBox, .text = "200", .box = {208, 104, 33, 19},
            .accessibleName = "Tjmax (°C)"},
    Control{.name = "Lbl15", .kind = ControlKind::Label, .text = "°C", .box = {248, 104, 25, 17}},
    Control{.name = "Lbl6", .kind = ControlKind::Label, .text = "Rthj-case",
            .box = {16, 136, 49, 25}},
    Control{.name = "Rthjcase", .kind = ControlKind::TextBox, .text = "",
            .box = {72, 136, 41, 19}, .accessibleName = "Rthj-case (°C/W)"},
    Control{.name = "Lbl14", .kind = ControlKind::Label, .text = "°C/W",
            .box = {120, 144, 41, 17}},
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
            .box = {16, 192, 289, 25}, .accessibleName = "Décision de Velmora"},
    Control{.name = "Command1", .kind = ControlKind::PushButton, .text = "Faire le calcul",
            .box = {16, 224, 105, 25}, .tooltip = "Ca va chauffer!"},
    Control{.name = "Output", .kind = ControlKind::PushButton, .text = "Quitter",
            .box = {224, 224, 81, 25}, .tooltip = "Bye !"},
};

// Focus starts in the first; Tab follows the list and wraps. Tmax comes last,
// after the buttons.
inline constexpr std::array<std::string_view, 8> kFocusOrder = {
    "Tamb", "Pth", "Rthjair", "Rthjcase", "Affich", "Command1", "Output", "Tmax"};

// The fields whose texts a calculation reads, in the order the calculation takes them.
inline constexpr std::array<std::string_view, 5> kCalculationFields = {"Tamb", "Pth", "Rthjair",
                                                                       "Rthjcase", "Tmax"};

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
