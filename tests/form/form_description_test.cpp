#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
