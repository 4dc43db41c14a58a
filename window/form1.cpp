/*
 * Builds the program's window and answers its two buttons. The constructor creates every control
 * first, because the tab order, the focus and the button connections all use pointers that stay
 * null until createControls runs. Command1_Click passes the five field texts to velmora::decide,
 * then either shows the verdict through applyVerdict or, if a CalculationError is thrown, opens a
 * warning box. Output_Click closes the window.
 */
#include "form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculation_error_message.h"
#include "verdict_pictures.h"
#include "window_font.h"

namespace {

// Titles both the window and the warning box of showCalculationError.
const QString kTitle = QStringLiteral("Velmora V1.0");
// All boxes fit inside this size: the Output button's box reaches 224 + 81 = 305 wide and 224 + 25
// = 249 tall.
constexpr QSize kClientSize(317, 256);

// Every control carries its name, so that tests and accessibility tools find it.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& box) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(box);
  return control;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& box) {
  auto* label = place(new QLabel(text, parent), name, box);
  // A QLabel centres its text vertically by default. Top alignment puts the text on the first line
  // of a box taller than it, such as Lb1's 33-pixel box.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

QLabel* makeHeading(QWidget* parent, const char* name, const QString& text, const QRect& box) {
  QLabel* heading = makeLabel(parent, name, text, box);
  heading->setFont(headingFont());
  return heading;
}

QLineEdit* makeField(QWidget* parent, const char* name, const QString& text, const QRect& box) {
  return place(new QLineEdit(text, parent), name, box);
}

QLabel* makePicture(QWidget* parent, const char* name, const QPixmap& picture, const QRect& box) {
  auto* label = place(new QLabel(parent), name, box);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setPixmap(picture);
  // Pictures start hidden, and only applyVerdict shows one.
  label->hide();
  return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tooltip, const QRect& box) {
  auto* button = place(new QPushButton(caption, parent), name, box);
  button->setToolTip(tooltip);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kTitle);
  setWindowIcon(snowflakeIcon());
  setFont(windowFont());
  resize(kClientSize);
  createControls();
  setTabOrderOfFields();
  Tamb->setFocus();

  connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(Output, &QPushButton::clicked, this, &Form1::Output_Click);
}

// Created in reading order: a later control lies above an earlier one, so the
// two tall headings stay beneath the controls their boxes reach over.
void Form1::createControls() {
  Lb1 = makeHeading(this, "Lb1", QStringLiteral("Environnement:"), {16, 8, 97, 33});
  Lbl2 = makeLabel(this, "Lbl2", QStringLiteral("Tamb"), {16, 24, 41, 17});
  Lbl2->setToolTip(QStringLiteral("Autour du boitier"));
  // Tamb and Tmax start at 25 and 200. Pth, Rthjair and Rthjcase start empty, and decide receives
  // them as empty strings until the user fills them.
  Tamb = makeField(this, "Tamb", QStringLiteral("25"), {48, 24, 33, 19});
  Lbl11 = makeLabel(this, "Lbl11", QStringLiteral("°C"), {88, 24, 25, 17});
  Lbl3 = makeLabel(this, "Lbl3", QStringLiteral("Pth"), {16, 48, 25, 17});
  Lbl3->setToolTip(QStringLiteral("Calculée"));
  Pth = makeField(this, "Pth", QString(), {48, 48, 49, 19});
  Lbl12 = makeLabel(this, "Lbl12", QStringLiteral("W"), {104, 48, 25, 17});
  Lbl4 =
      makeHeading(this, "Lbl4", QStringLiteral("Paramètres liés au composant:"), {16, 88, 185, 25});
  Lbl5 = makeLabel(this, "Lbl5", QStringLiteral("Rthj-air"), {16, 104, 49, 25});
  Rthjair = makeField(this, "Rthjair", QString(), {72, 104, 41, 19});
  Lbl13 = makeLabel(this, "Lbl13", QStringLiteral("°C/W"), {120, 112, 41, 17});
  Lbl7 = makeLabel(this, "Lbl7", QStringLiteral("Tjmax"), {176, 104, 41, 17});
  Tmax = makeField(this, "Tmax", QStringLiteral("200"), {208, 104, 33, 19});
  Lbl15 = makeLabel(this, "Lbl15", QStringLiteral("°C"), {248, 104, 25, 17});
  Lbl6 = makeLabel(this, "Lbl6", QStringLiteral("Rthj-case"), {16, 136, 49, 25});
  Rthjcase = makeField(this, "Rthjcase", QString(), {72, 136, 41, 19});
  Lbl14 = makeLabel(this, "Lbl14", QStringLiteral("°C/W"), {120, 144, 41, 17});
  Bad = makePicture(this, "Bad", burningMatchPicture(), {264, 152, 32, 32});
  Good = makePicture(this, "Good", handshakePicture(), {168, 160, 32, 32});
  Bof = makePicture(this, "Bof", warningTrianglePicture(), {216, 160, 32, 32});
  Lbl8 = makeHeading(this, "Lbl8", QStringLiteral("Décision de Velmora :"), {16, 168, 145, 17});

  // Affich can be edited. Without tabChangesFocus, Tab would insert a tab character there and
  // never leave the box.
  Affich = place(new QPlainTextEdit(this), "Affich", {16, 192, 289, 25});
  Affich->setTabChangesFocus(true);
  Affich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Affich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the scroll bars off, a verdict longer than a line wraps at the box's width, and its
  // further lines fall below the single visible one.
  Affich->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The box is one line high: a smaller margin keeps that line whole.
  Affich->document()->setDocumentMargin(1);

  Command1 = makeButton(this, "Command1", QStringLiteral("Faire le calcul"),
                        QStringLiteral("Ca va chauffer!"), {16, 224, 105, 25});
  Output = makeButton(this, "Output", QStringLiteral("Quitter"), QStringLiteral("Bye !"),
                      {224, 224, 81, 25});
}

// Tmax comes last, after the buttons.
void Form1::setTabOrderOfFields() {
  // Each call places the second widget right after the first, so the chain runs from Tamb through
  // Affich and both buttons to Tmax.
  setTabOrder(Tamb, Pth);
  setTabOrder(Pth, Rthjair);
  setTabOrder(Rthjair, Rthjcase);
  setTabOrder(Rthjcase, Affich);
  setTabOrder(Affich, Command1);
  setTabOrder(Command1, Output);
  setTabOrder(Output, Tmax);
}

void Form1::applyVerdict(const velmora::Verdict& verdict) {
  Affich->setPlainText(QString::fromStdString(verdict.text));
  // Each picture is shown only when the kind matches its own, so a new verdict also hides the
  // picture of the previous one.
  Good->setVisible(verdict.kind == velmora::VerdictKind::Good);
  Bof->setVisible(verdict.kind == velmora::VerdictKind::Bof);
  Bad->setVisible(verdict.kind == velmora::VerdictKind::Bad);
}

void Form1::Command1_Click() {
  try {
    // The texts go to decide unparsed, together with the default locale's decimal point as a
    // string.
    applyVerdict(velmora::decide(Tamb->text().toStdString(), Pth->text().toStdString(),
                                 Rthjair->text().toStdString(), Rthjcase->text().toStdString(),
                                 Tmax->text().toStdString(),
                                 QLocale().decimalPoint().toStdString()));
  } catch (const velmora::CalculationError& error) {
    // Only CalculationError is caught here. applyVerdict is then skipped, so Affich and the
    // pictures keep what the previous calculation set.
    showCalculationError(error);
  }
}

// The calculation left nothing on show: the user corrects the input and carries on.
void Form1::showCalculationError(const velmora::CalculationError& error) {
  // Modal: the window takes no input until the box is dismissed.
  QMessageBox::warning(this, kTitle, calculationErrorMessage(error.reason()));
}

// Form1 is main's only window, so closing it ends QApplication::exec: by default, Qt quits when
// its last window closes.
void Form1::Output_Click() { close(); }
