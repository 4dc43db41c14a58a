#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "modal_box_watchdog.h"
#include "verdict_box.h"

namespace {

const QString kGood = QStringLiteral("Montage sans dissipateur possible: Tj=");
const QString kBof = QStringLiteral("Radiateur avec pâte thermique et RTHrad-air <");
const QString kBad = QStringLiteral("Changez de boitier ou de composant !!");
const QStringList kFields = {"Tamb", "Pth", "Rthjair", "Rthjcase", "Tmax"};
const QStringList kPictures = {"Good", "Bof", "Bad"};

// What the window shows: the field texts, the verdict box and the visible pictures.
struct Shown {
  QStringList fields;
  QString affich;
  QStringList visiblePictures;
  bool operator==(const Shown&) const = default;
};

}  // namespace

namespace QTest {
template <>
char* toString(const Shown& t) {
  return qstrdup(
      QStringLiteral("fields %1, Affich \"%2\", pictures %3")
          .arg(t.fields.join(QLatin1Char('/')), t.affich, t.visiblePictures.join(QLatin1Char('/')))
          .toUtf8()
          .constData());
}
}  // namespace QTest

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startState();
  void controlTable_data();
  void controlTable();
  void fontResolvedAndNoTextClipped();
  void headingsLieBeneathTheControls();
  void resizingKeepsThePlaces();
  void tabCyclesInFocusOrder();
  void affichPassesTabOn();
  void enterAndEscapeDoNothing();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void verdictFromTypedKeysAndClick_data();
  void verdictFromTypedKeysAndClick();
  void frenchLocaleWritesAComma();
  void longestVerdictsShowWhole_data();
  void longestVerdictsShowWhole();
  void noneVerdictClearsThePreviousOne();
  void textTypedInAffichStaysUntilAVerdict();
  void failedCalculationLeavesNoVerdict_data();
  void failedCalculationLeavesNoVerdict();
  void quitterClosesTheWindow();
  void closeBoxClosesTheWindow();

 private:
  template <typename Control = QWidget>
  Control* control(const QString& name) const {
    auto* found = form_->findChild<Control*>(name);
    if (found == nullptr) qFatal("no control named %s", qPrintable(name));
    return found;
  }
  void type(const QString& field, const QString& text);
  void typeFields(const QStringList& texts);
  void clickCalculate();
  Shown display() const;

  std::unique_ptr<Form1> form_;
  ModalBoxWatchdog watchdog_;
};

void Form1Test::init() {
  QLocale::setDefault(QLocale::c());
  form_ = std::make_unique<Form1>();
  form_->show();
  QApplication::setActiveWindow(form_.get());
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void Form1Test::cleanup() {
  form_.reset();
  QCOMPARE(watchdog_.takeAnswered(), QStringList());
}

void Form1Test::type(const QString& field, const QString& text) {
  auto* edit = control<QLineEdit>(field);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void Form1Test::typeFields(const QStringList& texts) {
  for (qsizetype i = 0; i < kFields.size(); ++i) type(kFields[i], texts[i]);
}

void Form1Test::clickCalculate() { QTest::mouseClick(control("Command1"), Qt::LeftButton); }

Shown Form1Test::display() const {
  Shown shown;
  for (const QString& field : kFields) shown.fields << control<QLineEdit>(field)->text();
  shown.affich = control<QPlainTextEdit>("Affich")->toPlainText();
  for (const QString& picture : kPictures) {
    if (control(picture)->isVisible()) shown.visiblePictures << picture;
  }
  return shown;
}

// State: just started. Expected: title, client size, defaults, no picture, focus in Tamb.
void Form1Test::startState() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Velmora V1.0"));
  QCOMPARE(form_->size(), QSize(317, 256));
  QCOMPARE(display(), (Shown{{"25", "", "", "", "200"}, "", {}}));
  QCOMPARE(QApplication::focusWidget(), control("Tamb"));
  QVERIFY(!form_->windowIcon().pixmap(QSize(32, 32)).isNull());
  QVERIFY(qobject_cast<QWidget*>(form_->parent()) == nullptr);
}

void Form1Test::controlTable_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("tooltip");
  QTest::addColumn<bool>("heading");
  const auto row = [](const char* name, QRect box, const char* text, const char* tooltip = "",
                      bool heading = false) {
    QTest::newRow(name) << QString::fromLatin1(name) << box << QString::fromUtf8(text)
                        << QString::fromUtf8(tooltip) << heading;
  };
  row("Lb1", {16, 8, 97, 33}, "Environnement:", "", true);
  row("Lbl2", {16, 24, 41, 17}, "Tamb", "Autour du boitier");
  row("Tamb", {48, 24, 33, 19}, "25");
  row("Lbl11", {88, 24, 25, 17}, "°C");
  row("Lbl3", {16, 48, 25, 17}, "Pth", "Calculée");
  row("Pth", {48, 48, 49, 19}, "");
  row("Lbl12", {104, 48, 25, 17}, "W");
  row("Lbl4", {16, 88, 185, 25}, "Paramètres liés au composant:", "", true);
  row("Lbl5", {16, 104, 49, 25}, "Rthj-air");
  row("Rthjair", {72, 104, 41, 19}, "");
  row("Lbl13", {120, 112, 41, 17}, "°C/W");
  row("Lbl7", {176, 104, 41, 17}, "Tjmax");
  row("Tmax", {208, 104, 33, 19}, "200");
  row("Lbl15", {248, 104, 25, 17}, "°C");
  row("Lbl6", {16, 136, 49, 25}, "Rthj-case");
  row("Rthjcase", {72, 136, 41, 19}, "");
  row("Lbl14", {120, 144, 41, 17}, "°C/W");
  row("Bad", {264, 152, 32, 32}, "");
  row("Good", {168, 160, 32, 32}, "");
  row("Bof", {216, 160, 32, 32}, "");
  row("Lbl8", {16, 168, 145, 17}, "Décision de Velmora :", "", true);
  row("Affich", {16, 192, 289, 25}, "");
  row("Command1", {16, 224, 105, 25}, "Faire le calcul", "Ca va chauffer!");
  row("Output", {224, 224, 81, 25}, "Quitter", "Bye !");
}

// State: just started. Expected: each control where, as and what the table says.
void Form1Test::controlTable() {
  QFETCH(QString, name);
  QFETCH(QRect, box);
  QFETCH(QString, text);
  QFETCH(QString, tooltip);
  QFETCH(bool, heading);
  QWidget* widget = control(name);
  QCOMPARE(widget->geometry(), box);
  QCOMPARE(widget->toolTip(), tooltip);
  QCOMPARE(widget->font().bold(), heading);
  QCOMPARE(widget->font().underline(), heading);
  QCOMPARE(widget->font().pointSizeF(), 8.25);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QCOMPARE(label->text(), text);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!label->hasScaledContents());
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    QCOMPARE(edit->text(), text);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QCOMPARE(button->text(), text);
    QVERIFY(button->shortcut().isEmpty());
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
  }
}

// State: the font as resolved on this machine. Expected: a metric-compatible
// family, and every label and button text inside its box.
void Form1Test::fontResolvedAndNoTextClipped() {
  const QFontInfo resolved(form_->font());
  qInfo("font resolved: %s %.2f pt", qPrintable(resolved.family()), resolved.pointSizeF());
  QVERIFY2(QStringList({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"})
               .contains(resolved.family()),
           qPrintable(resolved.family()));
  for (QLabel* label : form_->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const QRect box = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(
        box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
    QVERIFY2(box.contains(needed), qPrintable(label->objectName()));
  }
  for (QPushButton* button : form_->findChildren<QPushButton*>()) {
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    QVERIFY2(needed + 8 <= button->width(), qPrintable(button->objectName()));
  }
}

// State: the two tall headings reach over fields and labels. Action: point at
// them. Expected: the control on top answers: Lbl2's tooltip, a click into Tamb.
void Form1Test::headingsLieBeneathTheControls() {
  for (const QString name : {"Lbl2", "Tamb", "Lbl11", "Lbl5", "Rthjair", "Lbl7"}) {
    QCOMPARE(form_->childAt(control(name)->geometry().center()), control(name));
  }
  QCOMPARE(form_->childAt(control("Lbl2")->geometry().center())->toolTip(),
           QStringLiteral("Autour du boitier"));
  control("Pth")->setFocus();
  QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                    control("Tamb")->geometry().center());
  QCOMPARE(QApplication::focusWidget(), control("Tamb"));
}

// Action: enlarge the window. Expected: every control keeps its place and size.
void Form1Test::resizingKeepsThePlaces() {
  QList<QRect> before;
  const QList<QWidget*> controls = form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* widget : controls) before << widget->geometry();
  form_->resize(640, 480);
  QCOMPARE(form_->size(), QSize(640, 480));
  for (qsizetype i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->geometry(), before[i]);
}

// Action: Tab, nine times from Tamb. Expected: the fixed order, Tmax last, then Tamb again.
void Form1Test::tabCyclesInFocusOrder() {
  const QStringList order = {"Pth",    "Rthjair", "Rthjcase", "Affich", "Command1",
                             "Output", "Tmax",    "Tamb",     "Pth"};
  for (const QString& next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), control("Tamb"));
}

// State: focus in Affich with text in it. Action: Tab. Expected: focus moves on,
// and no tab character is inserted.
void Form1Test::affichPassesTabOn() {
  auto* affich = control<QPlainTextEdit>("Affich");
  affich->setFocus();
  QTest::keyClicks(affich, QStringLiteral("note"));
  QTest::keyClick(affich, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), control("Command1"));
  QCOMPARE(affich->toPlainText(), QStringLiteral("note"));
  QCOMPARE(affich->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(affich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(!affich->isReadOnly());
}

// State: a calculation that would give a verdict is typed. Action: Enter and
// Escape in each field, Escape on the buttons. Expected: no verdict, nothing closed.
void Form1Test::enterAndEscapeDoNothing() {
  typeFields({"25", "2", "62", "5", "150"});
  const Shown typed = display();
  for (const QString& name : kFields) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(control(name), key);
    }
  }
  for (const QString name : {"Command1", "Output"}) QTest::keyClick(control(name), Qt::Key_Escape);
  QCOMPARE(display(), typed);
  QVERIFY(form_->isVisible());
}

void Form1Test::enterPressesTheFocusedButton_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
  QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

// State: a calculation that would give a verdict is typed. Action: Tab to
// "Faire le calcul", Enter; then Tab to "Quitter", Enter. Expected: the verdict,
// then the window closed.
void Form1Test::enterPressesTheFocusedButton() {
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  typeFields({"25", "2", "62", "5", "150"});
  control("Rthjcase")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), control("Command1"));
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QCOMPARE(display().affich, kGood + "149°C");
  QCOMPARE(display().visiblePictures, QStringList{"Good"});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), control("Output"));
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QVERIFY(!form_->isVisible());
}

void Form1Test::verdictFromTypedKeysAndClick_data() {
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("picture");
  QTest::newRow("Good") << QStringList{"25", "2", "62", "5", "150"} << kGood + "149°C"
                        << "Good";
  QTest::newRow("Bof") << QStringList{"25", "10", "62", "5", "150"} << kBof + "6.5°C/W"
                       << "Bof";
  QTest::newRow("Bad") << QStringList{"25", "30", "62", "5", "150"} << kBad << "Bad";
  QTest::newRow("TypedComma") << QStringList{"25", "3", "1,1", "", "200"} << kGood + "28°C"
                              << "Good";
}

// State: a previous verdict of another kind on show. Action: type the fields,
// click "Faire le calcul". Expected: the sentence and exactly its picture; with
// no assistive technology listening, the focus stays on the button.
void Form1Test::verdictFromTypedKeysAndClick() {
  QFETCH(QStringList, fields);
  QFETCH(QString, text);
  QFETCH(QString, picture);
  form_->showOutcome({"précédent", velmora::form::Picture::BurningMatch, {}});
  typeFields(fields);
  clickCalculate();
  QCOMPARE(display(), (Shown{fields, text, {picture}}));
  QCOMPARE(QApplication::focusWidget(), control("Command1"));
}

// State: French default locale. Expected: the limit written with a comma, input
// still read with a period.
void Form1Test::frenchLocaleWritesAComma() {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  typeFields({"25", "10", "62", "5", "150"});
  clickCalculate();
  QCOMPARE(display().affich, kBof + "6,5°C/W");
  type("Rthjair", "1.1");
  type("Pth", "3");
  type("Tmax", "200");
  clickCalculate();
  QCOMPARE(display().affich, kGood + "28,3°C");
}

void Form1Test::longestVerdictsShowWhole_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QStringList>("fields");
  const QList<std::pair<const char*, QStringList>> inputs = {
      {"BofExponent", {"0", "1", "2e300", "0", "1.23456789012345e300"}},
      {"BofNearLargestDouble", {"0", "1", "1.7976931348623157e308", "0", "1.79769313486231e308"}},
      {"BofFifteenDigits", {"0", "1", "1e13", "0", "1234567890124.45"}},
      {"BofCents", {"0", "1", "1000", "0", "124.45"}},
      {"GoodExponent", {"-1.7976931348623157e308", "1", "0", "0", "0"}},
      {"GoodLongFraction", {"-0.0000123456789012345", "1", "0", "0", "0"}},
  };
  for (const auto& [name, fields] : inputs) {
    QTest::addRow("%s-point", name) << QLocale::c() << fields;
    QTest::addRow("%s-comma", name) << QLocale(QLocale::French, QLocale::France) << fields;
  }
}

// Action: a calculation whose sentence is among the longest the core writes.
// Expected: every character and the end of the text inside the box's viewport,
// every line within its width, in a font of 7 points or more.
void Form1Test::longestVerdictsShowWhole() {
  QFETCH(QLocale, locale);
  QFETCH(QStringList, fields);
  QLocale::setDefault(locale);
  typeFields(fields);
  clickCalculate();
  const velmora::Verdict expected = velmora::decide(
      fields[0].toStdString(), fields[1].toStdString(), fields[2].toStdString(),
      fields[3].toStdString(), fields[4].toStdString(), locale.decimalPoint().toStdString());
  auto* affich = control<QPlainTextEdit>("Affich");
  const QString sentence = affich->toPlainText();
  QCOMPARE(sentence, QString::fromStdString(expected.text));
  QVERIFY(affich->font().pointSizeF() >= 7.0);
  QCOMPARE(affich->geometry(), QRect(16, 192, 289, 25));
  const QRect viewport = affich->viewport()->rect();
  QTextCursor cursor(affich->document());
  for (int position = 0; position <= sentence.size(); ++position) {
    cursor.setPosition(position);
    QVERIFY2(viewport.contains(affich->cursorRect(cursor)),
             qPrintable(QStringLiteral("character %1 of \"%2\"").arg(position).arg(sentence)));
  }
  const QTextLayout* layout = affich->document()->firstBlock().layout();
  QVERIFY(layout->lineCount() <= 2);
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    QVERIFY(layout->position().x() + line.x() + line.naturalTextWidth() <= viewport.width());
  }
  // The measure the fitting rule was given is the box's own layout.
  const int margin = static_cast<int>(affich->document()->documentMargin());
  const velmora::form::WrappedText measured =
      wrapVerdictSentence(sentence, affich->font().pointSizeF(), viewport.width() - 2 * margin);
  int laidOutHeight = 0;
  for (int i = 0; i < layout->lineCount(); ++i) {
    laidOutHeight += static_cast<int>(std::ceil(layout->lineAt(i).height()));
  }
  QCOMPARE(layout->lineCount(), measured.lines);
  QCOMPARE(laidOutHeight, measured.height);
  qInfo("%.2f pt, %d line(s): %s", affich->font().pointSizeF(), layout->lineCount(),
        qPrintable(sentence));
}

// State: a Good verdict on show. Action: a calculation whose Tj equals Tmax.
// Expected: no verdict is left standing for the new inputs.
void Form1Test::noneVerdictClearsThePreviousOne() {
  typeFields({"25", "2", "62", "5", "150"});
  clickCalculate();
  QCOMPARE(display().visiblePictures, QStringList{"Good"});
  typeFields({"25", "1", "175", "", "200"});
  clickCalculate();
  QCOMPARE(display(), (Shown{{"25", "1", "175", "", "200"}, "", {}}));
}

// Action: type into Affich, then a None, then a verdict. Expected: the typed text
// goes only when a verdict replaces it.
void Form1Test::textTypedInAffichStaysUntilAVerdict() {
  auto* affich = control<QPlainTextEdit>("Affich");
  affich->setFocus();
  QTest::keyClicks(affich, QStringLiteral("mes notes"));
  QCOMPARE(affich->toPlainText(), QStringLiteral("mes notes"));
  typeFields({"25", "30", "62", "5", "150"});
  clickCalculate();
  QCOMPARE(affich->toPlainText(), kBad);
}

void Form1Test::failedCalculationLeavesNoVerdict_data() {
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QString>("error");
  QTest::newRow("FieldsAsAtStart") << QStringList{"25", "", "", "", "200"} << "Division par zéro";
  QTest::newRow("PowerAsAWord") << QStringList{"25", "W", "62", "5", "150"} << "Division par zéro";
  QTest::newRow("HugeRead") << QStringList{"25", "2", "1e999", "5", "150"}
                            << "Dépassement de capacité";
  QTest::newRow("TjOverflows") << QStringList{"25", "1e200", "1e200", "5", "150"}
                               << "Dépassement de capacité";
}

// State: a Bof verdict on show. Action: a calculation that cannot be made.
// Expected: while the warning naming the error is open, no verdict is on show
// beside the inputs it does not answer; the fields keep what was typed.
void Form1Test::failedCalculationLeavesNoVerdict() {
  QFETCH(QStringList, fields);
  QFETCH(QString, error);
  typeFields({"25", "10", "62", "5", "150"});
  clickCalculate();
  QCOMPARE(display().visiblePictures, QStringList{"Bof"});
  typeFields(fields);
  std::optional<Shown> duringWarning;
  QTimer::singleShot(0, this, [&] {
    if (QApplication::activeModalWidget() != nullptr) duringWarning = display();
  });
  clickCalculate();
  const QStringList answered = watchdog_.takeAnswered();
  QCOMPARE(answered.size(), 1);
  QVERIFY2(answered.first().startsWith("Velmora V1.0|" + error), qPrintable(answered.first()));
  QVERIFY(duringWarning.has_value());
  QCOMPARE(*duringWarning, (Shown{fields, "", {}}));
  QCOMPARE(display(), (Shown{fields, "", {}}));
  QVERIFY(form_->isVisible());
}

// Action: click "Quitter". Expected: the window closes, which ends the program.
void Form1Test::quitterClosesTheWindow() {
  QTest::mouseClick(control("Output"), Qt::LeftButton);
  QVERIFY(!form_->isVisible());
}

// Action: the frame's close box. Expected: the window closes, and with it the
// last window of the program.
void Form1Test::closeBoxClosesTheWindow() {
  QCloseEvent closeBox;
  QCoreApplication::sendEvent(form_->windowHandle(), &closeBox);
  QVERIFY(closeBox.isAccepted());
  QVERIFY(!form_->isVisible());
  const QWidgetList windows = QApplication::topLevelWidgets();
  QVERIFY(
      std::none_of(windows.cbegin(), windows.cend(), [](QWidget* w) { return w->isVisible(); }));
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
