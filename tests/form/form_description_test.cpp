#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "calculation_warning.h"
#include "form_description.h"

namespace {

namespace form = velmora::form;

bool takesFocus(form::ControlKind kind) {
  return kind == form::ControlKind::TextBox || kind == form::ControlKind::VerdictBox ||
         kind == form::ControlKind::PushButton;
}

// Each front-end finds its controls by name and walks the focus order: a
// duplicate or a focus stop that cannot take the focus would break both windows.
TEST(FormDescription, NamesAreUniqueAndTheFocusCycleHoldsEveryFocusableControl) {
  std::set<std::string_view> names;
  std::set<std::string_view> focusable;
  for (const form::Control& control : form::kControls) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name;
    if (takesFocus(control.kind)) focusable.insert(control.name);
    EXPECT_EQ(control.picture.has_value(), control.kind == form::ControlKind::Picture)
        << control.name;
  }
  const std::set<std::string_view> cycle(form::kFocusOrder.begin(), form::kFocusOrder.end());
  EXPECT_EQ(cycle, focusable);
  EXPECT_EQ(cycle.size(), form::kFocusOrder.size());
  for (const std::string_view field : form::kCalculationFields) {
    EXPECT_EQ(form::control(field).kind, form::ControlKind::TextBox) << field;
    EXPECT_FALSE(form::control(field).accessibleName.empty()) << field;
  }
  EXPECT_THROW(static_cast<void>(form::control("Lbl9")), std::out_of_range);
}

// The window's input controls come from the inputs' table: each input has its
// field, the label that captions it with the input's label and the label of its
// unit, and a screen reader calls the field by both.
TEST(FormDescription, EveryInputHasItsFieldCaptionAndUnit) {
  ASSERT_EQ(form::kCalculationFields.size(), velmora::kInputs.size());
  for (std::size_t i = 0; i < velmora::kInputs.size(); ++i) {
    const velmora::InputDescription& input = velmora::kInputs[i];
    EXPECT_EQ(form::kCalculationFields[i], input.fieldName);
    const form::Control& field = form::control(input.fieldName);
    EXPECT_EQ(field.text, input.textAtStart) << input.fieldName;
    EXPECT_EQ(form::control(field.caption).text, input.label) << input.fieldName;
    EXPECT_EQ(form::control(field.unit).text, input.unit()) << input.fieldName;
    EXPECT_EQ(field.accessibleName,
              std::string(input.label) + " (" + std::string(input.unit()) + ")")
        << input.fieldName;
  }
}

// A front-end binds a field to the labels its description names and a button to
// its action: a caption that is no label, a label held by two fields, or a
// button that does nothing (or a second calculate button) would break that.
TEST(FormDescription, CaptionsAreLabelsOfOneFieldAndEachActionHasOneButton) {
  std::multiset<std::string_view> labels;
  std::multiset<form::ButtonAction> actions;
  for (const form::Control& control : form::kControls) {
    for (const std::string_view label : {control.caption, control.unit}) {
      if (label.empty()) continue;
      EXPECT_TRUE(control.kind == form::ControlKind::TextBox ||
                  control.kind == form::ControlKind::VerdictBox)
          << control.name;
      EXPECT_EQ(form::control(label).kind, form::ControlKind::Label) << label;
      labels.insert(label);
    }
    EXPECT_EQ(control.action.has_value(), control.kind == form::ControlKind::PushButton)
        << control.name;
    if (control.action) actions.insert(*control.action);
  }
  for (const std::string_view label : labels) EXPECT_EQ(labels.count(label), 1U) << label;
  EXPECT_EQ(actions, (std::multiset{form::ButtonAction::Calculate, form::ButtonAction::Quit}));
  EXPECT_EQ(form::control("Affich").caption, "Lbl8");
}

TEST(FormDescription, EveryControlLiesInsideTheClientArea) {
  for (const form::Control& control : form::kControls) {
    EXPECT_GE(control.box.left, 0) << control.name;
    EXPECT_GE(control.box.top, 0) << control.name;
    EXPECT_LE(control.box.left + control.box.width, form::kClientSize.width) << control.name;
    EXPECT_LE(control.box.top + control.box.height, form::kClientSize.height) << control.name;
  }
}

TEST(CalculationWarning, EachFailureNamesItsCauseInFrench) {
  using Reason = velmora::CalculationError::Reason;
  EXPECT_TRUE(form::calculationWarning(Reason::DivisionByZero).starts_with("Division par zéro."));
  // The field to correct is named by its label in the window.
  EXPECT_NE(form::calculationWarning(Reason::DivisionByZero).find(" Pth "), std::string_view::npos);
  EXPECT_TRUE(
      form::calculationWarning(Reason::Overflow).starts_with("Dépassement de capacité."));
}

}  // namespace
