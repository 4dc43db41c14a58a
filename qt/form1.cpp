#include "form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculation_warning.h"
#include "fixed_box_style.h"
#include "form_description.h"
#include "pixel_art_label.h"
#include "verdict_box.h"
#include "verdict_pictures.h"
#include "window_accessibility.h"
#include "window_font.h"

namespace {

namespace form = velmora::form;

QString text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect toRect(const form::Box& box) { return {box.left, box.top, box.width, box.height}; }

QWidget* makeLabel(const form::Control& control, QWidget* parent) {
  auto* label = new QLabel(text(control.text), parent);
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
  auto* button = new QPushButton(text(control.text), parent);
  // Neither button answers Enter or Escape in a field.
  button->setAutoDefault(false);
  return button;
}

QWidget* makeWidget(const form::Control& control, QWidget* parent) {
  switch (control.kind) {
    case form::ControlKind::Label:
      return makeLabel(control, parent);
    case form::ControlKind::TextBox:
      return new QLineEdit(text(control.text), parent);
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
  setWindowTitle(text(form::kTitle));
  setWindowIcon(snowflakeIcon());
  setFont(windowFont());
  resize(form::kClientSize.width, form::kClientSize.height);
  for (const form::Control& control : form::kControls) createControl(control);

  Tamb = child<QLineEdit>("Tamb");
  Pth = child<QLineEdit>("Pth");
  Rthjair = child<QLineEdit>("Rthjair");
  Rthjcase = child<QLineEdit>("Rthjcase");
  Tmax = child<QLineEdit>("Tmax");
  Bad = child<QLabel>("Bad");
  Good = child<QLabel>("Good");
  Bof = child<QLabel>("Bof");
  Affich = child<QPlainTextEdit>("Affich");
  Command1 = child<QPushButton>("Command1");
  Output = child<QPushButton>("Output");

  fitTextBoxesToTheirBoxes();
  setFocusOrder();
  connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(Output, &QPushButton::clicked, this, &Form1::Output_Click);
}

// Every control carries its name, so that tests and accessibility tools find it.
QWidget* Form1::createControl(const form::Control& control) {
  QWidget* widget = makeWidget(control, this);
  widget->setObjectName(text(control.name));
  widget->setGeometry(toRect(control.box));
  if (!control.tooltip.empty()) widget->setToolTip(text(control.tooltip));
  if (!control.accessibleName.empty()) widget->setAccessibleName(text(control.accessibleName));
  if (!control.accessibleDescription.empty()) {
    widget->setAccessibleDescription(text(control.accessibleDescription));
  }
  return widget;
}

// Created after the text boxes, the style is deleted after them.
void Form1::fitTextBoxesToTheirBoxes() {
  auto* style = new FixedBoxStyle;
  style->setParent(this);
  for (const std::string_view name : form::kCalculationFields) child<QLineEdit>(name)->setStyle(style);
  Affich->setStyle(style);
}

template <typename Control>
Control* Form1::child(std::string_view name) const {
  return findChild<Control*>(text(name), Qt::FindDirectChildrenOnly);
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

void Form1::applyVerdict(const velmora::Verdict& verdict) {
  showVerdictSentence(Affich, QString::fromStdString(verdict.text));
  Good->setVisible(verdict.kind == velmora::VerdictKind::Good);
  Bof->setVisible(verdict.kind == velmora::VerdictKind::Bof);
  Bad->setVisible(verdict.kind == velmora::VerdictKind::Bad);
}

void Form1::Command1_Click() {
  try {
    const velmora::Verdict verdict = velmora::decide(
        Tamb->text().toStdString(), Pth->text().toStdString(), Rthjair->text().toStdString(),
        Rthjcase->text().toStdString(), Tmax->text().toStdString(),
        QLocale().decimalPoint().toStdString());
    // The focus first: a screen reader then takes the box's new text as what
    // the focus landed on, not as a change of the caret it follows.
    bringToScreenReader(Affich);
    applyVerdict(verdict);
  } catch (const velmora::CalculationError& error) {
    showCalculationError(error);
  }
}

// No verdict answers the typed inputs, so none stays on show beside them; the
// fields keep what was typed, for the user to correct and carry on.
void Form1::showCalculationError(const velmora::CalculationError& error) {
  applyVerdict({velmora::VerdictKind::None, {}});
  QMessageBox::warning(this, text(form::kTitle),
                       text(form::calculationWarning(error.reason())));
}

void Form1::Output_Click() { close(); }
