#include "form1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fixed_box_style.h"
#include "form_description.h"
#include "pixel_art_label.h"
#include "utf8_text.h"
#include "verdict_box.h"
#include "verdict_pictures.h"
#include "window_accessibility.h"
#include "window_font.h"

namespace velmora::qt {

namespace {

namespace form = velmora::form;

QRect toRect(const form::Box& box) { return {box.left, box.top, box.width, box.height}; }

QWidget* makeLabel(const form::Control& control, QWidget* parent) {
  auto* label = new QLabel(fromUtf8(control.text), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  if (control.style == form::TextStyle::Heading) label->setFont(headingFont());
  return label;
}

QWidget* makePicture(const form::Control& control, QWidget* parent) {
  auto* picture = new PixelArtLabel(parent);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setPixmap(verdictPicture(*control.picture));
  picture->hide();
  return picture;
}

QWidget* makeButton(const form::Control& control, QWidget* parent) {
  auto* button = new QPushButton(fromUtf8(control.text), parent);
  // Neither button answers Enter or Escape in a field: the window is no dialog
  // with a default button. Enter on a focused button presses it (eventFilter).
  button->setAutoDefault(false);
  return button;
}

QWidget* makeWidget(const form::Control& control, QWidget* parent) {
  switch (control.kind) {
    case form::ControlKind::Label:
      return makeLabel(control, parent);
    case form::ControlKind::TextBox:
      return new QLineEdit(fromUtf8(control.text), parent);
    case form::ControlKind::VerdictBox:
      return makeVerdictBox(parent);
    case form::ControlKind::Picture:
      return makePicture(control, parent);
    case form::ControlKind::PushButton:
      break;
  }
  return makeButton(control, parent);
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  exposeAsFrame(*this);
  setWindowTitle(fromUtf8(form::kTitle));
  setWindowIcon(snowflakeIcon());
  setFont(windowFont());
  resize(form::kClientSize.width, form::kClientSize.height);
  for (const form::Control& control : form::kControls) createControl(control);
  fitTextBoxesToTheirBoxes();
  setFocusOrder();
}

// A button calls the slot of what it does, whatever its name.
void Form1::bindButton(QPushButton* button, form::ButtonAction action) {
  switch (action) {
    case form::ButtonAction::Calculate:
      connect(button, &QPushButton::clicked, this, &Form1::Command1_Click);
      break;
    case form::ButtonAction::Quit:
      connect(button, &QPushButton::clicked, this, &Form1::Output_Click);
      break;
  }
  button->installEventFilter(this);
}

// Enter on a focused button presses it, as Space does: what users of Windows,
// GNOME and KDE expect of a button that has the focus.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (button == nullptr || event->type() != QEvent::KeyPress) {
    return QWidget::eventFilter(watched, event);
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  button->click();
  return true;
}

// Every control carries its name, so that tests and accessibility tools find it.
QWidget* Form1::createControl(const form::Control& control) {
  QWidget* widget = makeWidget(control, this);
  widget->setObjectName(fromUtf8(control.name));
  widget->setGeometry(toRect(control.box));
  if (!control.tooltip.empty()) widget->setToolTip(fromUtf8(control.tooltip));
  if (!control.accessibleName.empty()) widget->setAccessibleName(fromUtf8(control.accessibleName));
  if (!control.accessibleDescription.empty()) {
    widget->setAccessibleDescription(fromUtf8(control.accessibleDescription));
  }
  if (control.action) bindButton(qobject_cast<QPushButton*>(widget), *control.action);
  if (control.kind == form::ControlKind::VerdictBox) Affich = qobject_cast<QPlainTextEdit*>(widget);
  return widget;
}

// Created after the text boxes, the style is deleted after them.
void Form1::fitTextBoxesToTheirBoxes() {
  auto* style = new FixedBoxStyle;
  style->setParent(this);
  for (const std::string_view name : form::kCalculationFields)
    child<QLineEdit>(name)->setStyle(style);
  Affich->setStyle(style);
}

template <typename Control>
Control* Form1::child(std::string_view name) const {
  return findChild<Control*>(fromUtf8(name), Qt::FindDirectChildrenOnly);
}

void Form1::setFocusOrder() {
  QWidget* previous = nullptr;
  for (const std::string_view name : form::kFocusOrder) {
    auto* next = child<QWidget>(name);
    if (previous != nullptr) setTabOrder(previous, next);
    previous = next;
  }
  child<QWidget>(form::kFocusOrder.front())->setFocus();
}

void Form1::showOutcome(const form::CalculationOutcome& outcome) {
  showVerdictSentence(Affich, fromUtf8(outcome.verdictText));
  for (const form::Control& control : form::kControls) {
    if (control.picture)
      child<QWidget>(control.name)->setVisible(form::pictureShown(control, outcome));
  }
  // Nothing of an earlier verdict stays on show beside the warning; the fields
  // keep what was typed, for the user to correct and carry on.
  if (outcome.failed())
    QMessageBox::warning(this, fromUtf8(form::kTitle), fromUtf8(outcome.warning));
}

void Form1::Command1_Click() {
  const form::FieldTexts fields = form::fieldTexts(
      [this](std::string_view name) { return child<QLineEdit>(name)->text().toStdString(); });
  const form::CalculationOutcome outcome =
      form::outcomeOfCalculation(fields, QLocale().decimalPoint().toStdString());
  // The focus first: a screen reader then takes the box's new text as what
  // the focus landed on, not as a change of the caret it follows.
  if (!outcome.failed()) bringToScreenReader(Affich);
  showOutcome(outcome);
}

void Form1::Output_Click() { close(); }

}  // namespace velmora::qt
