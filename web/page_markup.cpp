#include "page_markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "form_description.h"
#include "html_text.h"
#include "svg_picture.h"

namespace velmora::web {
namespace {

using form::Control;
using form::ControlKind;

// The page keeps this much room on each side of the window.
constexpr int kPageMargin = 8;

// A field with its caption and unit, the labels its description names, or one
// control on its own.
struct Item {
  std::size_t control = 0;       // index into form::kControls: the field, or the lone control
  std::size_t firstInTable = 0;  // where the item starts in the description: a field's caption
  bool takesFocus = false;
  bool isField = false;
};

bool isField(const Control& control) {
  return control.kind == ControlKind::TextBox || control.kind == ControlKind::VerdictBox;
}

std::size_t indexOf(std::string_view name) {
  return static_cast<std::size_t>(&form::control(name) - form::kControls.data());
}

// The labels the fields hold, each by one field only.
std::vector<bool> labelsOfFields() {
  std::vector<bool> held(form::kControls.size(), false);
  for (const Control& control : form::kControls) {
    for (const std::string_view label : {control.caption, control.unit}) {
      if (label.empty()) continue;
      if (held[indexOf(label)]) throw std::logic_error("a label captions two fields");
      held[indexOf(label)] = true;
    }
  }
  return held;
}

// The description's controls gathered into fields and lone controls, in table order.
std::vector<Item> itemsInTableOrder() {
  const std::vector<bool> held = labelsOfFields();
  std::vector<Item> items;
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    if (held[i]) continue;
    const Control& control = form::kControls[i];
    const bool field = isField(control);
    items.push_back(Item{.control = i,
                         .firstInTable = control.caption.empty() ? i : indexOf(control.caption),
                         .takesFocus = field || control.kind == ControlKind::PushButton,
                         .isField = field});
  }
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.firstInTable < b.firstInTable; });
  return items;
}

// The items in the window's focus order, since Tab follows the page's order; a
// control that takes no focus comes just before the first one after it in the
// description.
std::vector<Item> itemsInFocusOrder() {
  const std::vector<Item> items = itemsInTableOrder();
  std::vector<Item> ordered;
  std::vector<bool> placed(items.size(), false);
  const auto place = [&](std::size_t at) {
    ordered.push_back(items[at]);
    placed[at] = true;
  };
  for (const std::string_view name : form::kFocusOrder) {
    const auto found = std::find_if(items.begin(), items.end(), [name](const Item& item) {
      return item.takesFocus && form::kControls[item.control].name == name;
    });
    if (found == items.end())
      throw std::logic_error("the focus order names a control without focus");
    const auto at = static_cast<std::size_t>(found - items.begin());
    for (std::size_t before = 0; before < at; ++before) {
      if (!placed[before] && !items[before].takesFocus) place(before);
    }
    place(at);
  }
  for (std::size_t at = 0; at < items.size(); ++at) {
    if (placed[at]) continue;
    if (items[at].takesFocus)
      throw std::logic_error("a control with focus is not in the focus order");
    place(at);
  }
  return ordered;
}

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + escapedHtml(value) + "\"";
}

// id, class and tooltip, common to every control.
std::string commonAttributes(const Control& control) {
  const bool heading = control.style == form::TextStyle::Heading;
  std::string attributes =
      attribute("id", control.name) + attribute("class", heading ? "control heading" : "control");
  if (!control.tooltip.empty()) attributes += attribute("title", control.tooltip);
  return attributes;
}

std::string accessibleAttributes(const Control& control) {
  std::string attributes;
  if (!control.accessibleName.empty())
    attributes += attribute("aria-label", control.accessibleName);
  if (!control.accessibleDescription.empty()) {
    attributes += attribute("aria-describedby", std::string(control.name) + "-description");
  }
  return attributes;
}

std::string descriptionMarkup(const Control& control) {
  if (control.accessibleDescription.empty()) return {};
  return "<span" + attribute("id", std::string(control.name) + "-description") + " hidden>" +
         escapedHtml(control.accessibleDescription) + "</span>";
}

std::string labelMarkup(const Control& control, const Control* captioned) {
  const std::string text = escapedHtml(control.text);
  if (captioned != nullptr) {
    return "<label" + commonAttributes(control) + attribute("for", captioned->name) + ">" + text +
           "</label>";
  }
  const char* const element = control.style == form::TextStyle::Heading ? "h2" : "span";
  return std::string("<") + element + commonAttributes(control) + ">" + text + "</" + element + ">";
}

std::string textBoxMarkup(const Control& control) {
  std::string markup = "<input type=\"text\"" + commonAttributes(control) +
                       attribute("value", control.text) + accessibleAttributes(control) +
                       " autocomplete=\"off\" spellcheck=\"false\"";
  if (control.name == form::kFocusOrder.front()) markup += " autofocus";
  return markup + ">" + descriptionMarkup(control);
}

std::string verdictBoxMarkup(const Control& control) {
  // An output element is a polite live region: a screen reader speaks each new verdict.
  return "<output" + commonAttributes(control) + accessibleAttributes(control) +
         " tabindex=\"0\" aria-live=\"polite\">" + escapedHtml(control.text) + "</output>" +
         descriptionMarkup(control);
}

// What the page's script does on a click of the button.
std::string_view actionName(form::ButtonAction action) {
  switch (action) {
    case form::ButtonAction::Calculate:
      return "calculate";
    case form::ButtonAction::Quit:
      break;
  }
  return "quit";
}

std::string buttonMarkup(const Control& control) {
  std::string markup = "<button type=\"button\"" + commonAttributes(control);
  if (control.action) markup += attribute("data-action", actionName(*control.action));
  return markup + ">" + escapedHtml(control.text) + "</button>";
}

std::string pictureMarkup(const Control& control) {
  const form::PixelArt& art = form::pictureArt(*control.picture, control.box.width);
  return "<div" + commonAttributes(control) + " role=\"img\"" + accessibleAttributes(control) +
         attribute("data-picture", std::to_string(static_cast<int>(*control.picture))) +
         " hidden>" + svgOfPixelArt(art, "aria-hidden=\"true\" focusable=\"false\"") + "</div>";
}

std::string controlMarkup(const Control& control, const Control* captioned) {
  switch (control.kind) {
    case ControlKind::Label:
      return labelMarkup(control, captioned);
    case ControlKind::TextBox:
      return textBoxMarkup(control);
    case ControlKind::VerdictBox:
      return verdictBoxMarkup(control);
    case ControlKind::PushButton:
      return buttonMarkup(control);
    case ControlKind::Picture:
      break;
  }
  return pictureMarkup(control);
}

// The name of an item's element on the page: a field's wrapper or the control.
std::string itemId(const Item& item) {
  const std::string name(form::kControls[item.control].name);
  return item.isField ? name + "-field" : name;
}

std::string itemMarkup(const Item& item) {
  const Control& control = form::kControls[item.control];
  if (!item.isField) return controlMarkup(control, nullptr);
  std::string markup = "<div" + attribute("id", itemId(item)) + " class=\"field\">";
  if (!control.caption.empty()) markup += controlMarkup(form::control(control.caption), &control);
  markup += controlMarkup(control, nullptr);
  if (!control.unit.empty()) markup += controlMarkup(form::control(control.unit), nullptr);
  return markup + "</div>";
}

std::string px(int value) { return std::to_string(value) + "px"; }

// The window's font: its design face, then the faces that stand in for it.
std::string fontRule() {
  std::string families = "\"" + std::string(form::kDesignFont.family) + "\"";
  for (const std::string_view family : form::kFallbackFontFamilies) {
    families += ",\"" + std::string(family) + "\"";
  }
  return ".window{font-family:" + families + ",sans-serif}";
}

// Where the window is shown in its own layout: a page wide enough for it, on a
// device not led by a finger. A phone's text flows in the page's size.
std::string windowLayoutMedia() {
  return "(min-width:" + px(form::kClientSize.width + 2 * kPageMargin) +
         ") and (not (pointer:coarse))";
}

}  // namespace

std::string windowMarkup() {
  std::string fields;
  for (const std::string_view name : form::kCalculationFields) {
    fields += fields.empty() ? std::string(name) : " " + std::string(name);
  }
  std::string markup = "<div id=\"Form1\" class=\"window\"" +
                       attribute("data-calculation-fields", fields) +
                       attribute("data-window-layout", windowLayoutMedia()) + ">";
  for (const Item& item : itemsInFocusOrder()) markup += itemMarkup(item);
  return markup + "</div>";
}

std::string windowStyle() {
  // Each control at its place in the window's font where windowLayoutMedia()
  // holds and the window's text fits its boxes. Elsewhere, and where larger
  // spacing or another font pushes the text out (the page's script then marks the
  // window "flowing"), the items flow in the page's order, which is the order Tab
  // takes them, in the page's text size.
  std::string style = "body{margin:" + px(kPageMargin) + "}" + fontRule();
  const std::string placed = ".window:not(.flowing)";
  style += "@media " + windowLayoutMedia() + "{" + placed +
           "{display:block;position:relative;padding:0;width:" + px(form::kClientSize.width) +
           ";height:" + px(form::kClientSize.height) +
           ";font-size:" + fmt::format("{}pt", form::kDesignFont.pointSize) + "}" + placed +
           " .field{display:contents}" + placed +
           " .control{position:absolute;margin:0;min-height:0}";
  // A later control lies above an earlier one, as in the window.
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    const Control& control = form::kControls[i];
    style += placed + " #" + std::string(control.name) + "{left:" + px(control.box.left) +
             ";top:" + px(control.box.top) + ";width:" + px(control.box.width) +
             ";height:" + px(control.box.height) + ";z-index:" + std::to_string(i + 1) + "}";
  }
  return style + "}";
}

}  // namespace velmora::web
