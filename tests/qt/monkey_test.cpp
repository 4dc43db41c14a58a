#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <random>

#include "form1.h"
#include "modal_box_watchdog.h"
#include "thermal_decision.h"

using velmora::qt::Form1;

// Thousands of random actions on the window, reproducible from a seed: typing
// and pasting any kind of text into any box, Tab, Enter, Escape and calculations.
// VELMORA_MONKEY_SEED and VELMORA_MONKEY_ACTIONS replay or lengthen a run.
class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void randomActionsKeepTheWindowConsistent();

 private:
  struct Shown {
    QStringList fields;
    QString affich;
    QStringList visiblePictures;
    bool operator==(const Shown&) const = default;
  };

  QString randomText();
  QString randomNumberText();
  void typeOrPaste();
  static void typeText(QWidget* target, const QString& text);
  void pressKey();
  // Presses "Faire le calcul" by the given action, then checks what shows.
  void calculate(const std::function<void()>& press);
  Shown shown() const;
  QString where() const;

  const QStringList fieldNames_ = {"Tamb", "Pth", "Rthjair", "Rthjcase", "Tmax"};
  const QStringList pictureNames_ = {"Good", "Bof", "Bad"};
  quint64 seed_ = 20261212;
  int actions_ = 4000;
  int action_ = 0;
  int calculations_ = 0;
  int failures_ = 0;
  std::mt19937_64 random_;
  Form1 form_;
  ModalBoxWatchdog watchdog_;
};

void MonkeyTest::initTestCase() {
  if (qEnvironmentVariableIsSet("VELMORA_MONKEY_SEED")) {
    seed_ = qEnvironmentVariable("VELMORA_MONKEY_SEED").toULongLong();
  }
  if (qEnvironmentVariableIsSet("VELMORA_MONKEY_ACTIONS")) {
    actions_ = qEnvironmentVariableIntValue("VELMORA_MONKEY_ACTIONS");
  }
  random_.seed(seed_);
  qInfo("seed %llu, %d actions (replay with VELMORA_MONKEY_SEED=%llu)", seed_, actions_, seed_);
  form_.show();
  QApplication::setActiveWindow(&form_);
  QVERIFY(QTest::qWaitForWindowActive(&form_));
}

QString MonkeyTest::where() const {
  return QStringLiteral("seed %1, action %2").arg(seed_).arg(action_);
}

QString MonkeyTest::randomNumberText() {
  static const QStringList kEdges = {"1.7976931348623157e308",
                                     "1.7976931348623159e308",
                                     "4.9e-324",
                                     "2.4e-324",
                                     "-1e-400",
                                     "1e308",
                                     "-0",
                                     "0",
                                     "1e",
                                     "1e+",
                                     ".",
                                     "-.5",
                                     "9007199254740993",
                                     "1e-300"};
  std::uniform_int_distribution<int> kind(0, 2);
  switch (kind(random_)) {
    case 0:
      return kEdges[std::uniform_int_distribution<qsizetype>(0, kEdges.size() - 1)(random_)];
    case 1: {
      std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
      std::uniform_int_distribution<int> exponent(-330, 330);
      return QString::number(mantissa(random_), 'g', 17) + "e" + QString::number(exponent(random_));
    }
    default:
      return QString::number(std::uniform_int_distribution<int>(-500, 500)(random_));
  }
}

QString MonkeyTest::randomText() {
  static const QString kAlphabets[] = {
      QStringLiteral("0123456789.+-eE ,\t"),
      QStringLiteral("abcXYZ!?&H%$#@()[]{};:'\"\\/<>=*_~`|"),
      QStringLiteral("éèêàçùôÉÀ°µ²±×÷ ‑–—"),
      QStringLiteral("٠١٢٣٤٥٦٧٨٩٫٬۰۱۲١٢三四五漢字Ωπ∞√∑ẞﬁ\u0301\u200b\u202e\u00a0\u2009\ufeff"),
  };
  std::uniform_int_distribution<int> shape(0, 9);
  const int chosen = shape(random_);
  if (chosen < 4) return randomNumberText();
  const QString& alphabet = kAlphabets[chosen % 4];
  const bool paste = chosen == 9;
  const int length = paste ? 30000 : std::uniform_int_distribution<int>(0, 24)(random_);
  std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
  QString text;
  for (int i = 0; i < length; ++i) text += alphabet[pick(random_)];
  if (std::bernoulli_distribution(0.1)(random_)) text += QString(QChar(0xD83D)) + QChar(0xDE00);
  return text;
}

void MonkeyTest::typeOrPaste() {
  const QStringList targets = fieldNames_ + QStringList{"Affich"};
  QWidget* target = form_.findChild<QWidget*>(
      targets[std::uniform_int_distribution<qsizetype>(0, targets.size() - 1)(random_)]);
  QTest::mouseClick(target, Qt::LeftButton);
  if (std::bernoulli_distribution(0.5)(random_)) {
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  }
  const QString text = randomText();
  if (text.size() > 64) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  } else {
    typeText(target, text);
  }
}

// Keys for ASCII; text-only key events, as an input method sends, for the rest.
void MonkeyTest::typeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void MonkeyTest::pressKey() {
  static const Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                  Qt::Key_Escape};
  const Qt::Key key = kKeys[std::uniform_int_distribution<int>(0, 4)(random_)];
  QWidget* focused = QApplication::focusWidget();
  QVERIFY2(focused != nullptr, qPrintable(where()));
  if (qobject_cast<QPushButton*>(focused) != nullptr &&
      (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Enter presses the focused button: "Faire le calcul" calculates; "Quitter",
    // which would end the run, is left alone, as the clicks leave it.
    if (focused->objectName() == "Command1") calculate([&] { QTest::keyClick(focused, key); });
    return;
  }
  const Shown before = shown();
  QTest::keyClick(focused, key);
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return;
  // Enter may break a line in Affich; anywhere else Enter and Escape change nothing.
  if (focused->objectName() != "Affich") QVERIFY2(shown() == before, qPrintable(where()));
}

// The core, tested on its own, says what the window must show.
void MonkeyTest::calculate(const std::function<void()>& press) {
  const Shown before = shown();
  const QLocale locale;
  velmora::Verdict expected{velmora::VerdictKind::None, {}};
  bool fails = false;
  try {
    expected = velmora::decide(before.fields[0].toStdString(), before.fields[1].toStdString(),
                               before.fields[2].toStdString(), before.fields[3].toStdString(),
                               before.fields[4].toStdString(), locale.decimalPoint().toStdString());
  } catch (const velmora::CalculationError&) {
    fails = true;
  }
  press();
  ++calculations_;
  const QStringList boxes = watchdog_.takeAnswered();
  // The offscreen platform has no window manager to give the window back its
  // activation once a warning has closed; do what one would.
  QApplication::setActiveWindow(&form_);
  QVERIFY2(boxes.size() == (fails ? 1 : 0), qPrintable(where() + ": " + boxes.join(" / ")));
  if (fails) {
    // A failed calculation leaves no verdict on show, and the fields as typed.
    ++failures_;
    QVERIFY2(shown() == (Shown{before.fields, {}, {}}), qPrintable(where()));
    return;
  }
  const QStringList names = pictureNames_;
  const qsizetype index = static_cast<qsizetype>(expected.kind);
  const QStringList pictures = index < names.size() ? QStringList{names[index]} : QStringList{};
  const Shown after{before.fields, QString::fromStdString(expected.text), pictures};
  QVERIFY2(shown() == after, qPrintable(where() + ": " + shown().affich));
}

MonkeyTest::Shown MonkeyTest::shown() const {
  Shown state;
  for (const QString& name : fieldNames_) state.fields << form_.findChild<QLineEdit*>(name)->text();
  state.affich = form_.findChild<QPlainTextEdit*>("Affich")->toPlainText();
  for (const QString& name : pictureNames_) {
    if (form_.findChild<QWidget*>(name)->isVisible()) state.visiblePictures << name;
  }
  return state;
}

// Expected after every action: the window alive and on show, one picture at
// most, and after a calculation exactly what the core decided.
void MonkeyTest::randomActionsKeepTheWindowConsistent() {
  std::discrete_distribution<int> choice({5, 3, 2});
  for (action_ = 0; action_ < actions_; ++action_) {
    switch (choice(random_)) {
      case 0:
        typeOrPaste();
        break;
      case 1:
        pressKey();
        break;
      default:
        calculate([this] {
          QTest::mouseClick(form_.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        break;
    }
    if (QTest::currentTestFailed()) return;
    QVERIFY2(form_.isVisible(), qPrintable(where()));
    QVERIFY2(shown().visiblePictures.size() <= 1, qPrintable(where()));
  }
  QCOMPARE(watchdog_.takeAnswered(), QStringList());
  qInfo("%d actions, %d calculations, %d failed calculations answered by a warning", actions_,
        calculations_, failures_);
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
