#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextCursor>
#include <memory>

#include "form1.h"

// The window under every widget style Debian ships for Qt 6 and, when run with
// VELMORA_EXPECT_PLATFORM_THEME, under a platform theme: every caption and field
// value shows whole in its fixed box, and the window keeps the desktop's palette.
class StylesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyTextShowsWhole_data();
  void everyTextShowsWhole();
  void desktopPaletteIsFollowed_data();
  void desktopPaletteIsFollowed();

 private:
  static void addStyleRows();
};

namespace {

// How many pixels the text adds to the widget's picture: the widget drawn with
// its text against the same widget drawn without it.
template <typename Control>
int inkOfText(Control* control) {
  const QString text = control->text();
  const QImage withText = control->grab().toImage();
  control->setText(QString());
  const QImage withoutText = control->grab().toImage();
  control->setText(text);
  int ink = 0;
  for (int y = 0; y < withText.height(); ++y) {
    for (int x = 0; x < withText.width(); ++x) {
      if (withText.pixel(x, y) != withoutText.pixel(x, y)) ++ink;
    }
  }
  return ink;
}

// The text's ink in its own box, and in a box with room to spare on every side:
// equal when nothing of the text is cut off.
template <typename Control>
QPair<int, int> inkInBoxAndUnbounded(Control* control) {
  const QRect box = control->geometry();
  const int inBox = inkOfText(control);
  control->setGeometry(box.adjusted(0, 0, 80, 24));
  const int unbounded = inkOfText(control);
  control->setGeometry(box);
  return {inBox, unbounded};
}

bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

}  // namespace

void StylesTest::initTestCase() {
  const QString theme = qEnvironmentVariable("VELMORA_EXPECT_PLATFORM_THEME");
  if (theme.isEmpty()) return;
  // The theme plugin loads its toolkit into the process: proof that it is in use.
  QFile maps(QStringLiteral("/proc/self/maps"));
  QVERIFY(maps.open(QIODevice::ReadOnly));
  QVERIFY2(maps.readAll().contains(theme.toUtf8()), qPrintable(theme + " is not loaded"));
}

void StylesTest::addStyleRows() {
  QTest::addColumn<QString>("style");
  // Under a platform theme, the style it chose; otherwise each style in turn.
  if (qEnvironmentVariableIsSet("VELMORA_EXPECT_PLATFORM_THEME")) {
    QTest::newRow(qPrintable(QApplication::style()->name())) << QString();
    return;
  }
  for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
    QTest::newRow(style) << QString::fromLatin1(style);
  }
}

void StylesTest::everyTextShowsWhole_data() { addStyleRows(); }

// Under each style: every label, field value and button caption shows all its
// ink, and the widest verdict lies inside the verdict box.
void StylesTest::everyTextShowsWhole() {
  QFETCH(QString, style);
  if (!style.isEmpty()) {
    QVERIFY2(QStyleFactory::keys().contains(style, Qt::CaseInsensitive), qPrintable(style));
    QApplication::setStyle(style);
  }
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The fields show their longest starting value, and a value as wide as Rthj-case's box.
  form.findChild<QLineEdit*>("Pth")->setText(QStringLiteral("0.25"));
  form.findChild<QLineEdit*>("Rthjair")->setText(QStringLiteral("62.5"));
  form.findChild<QLineEdit*>("Rthjcase")->setText(QStringLiteral("1.25"));
  if (QApplication::focusWidget() != nullptr) QApplication::focusWidget()->clearFocus();
  QStringList cut;
  const auto check = [&cut](auto* control) {
    const auto [inBox, unbounded] = inkInBoxAndUnbounded(control);
    // A shaded background may tint a few pixels of the text differently; a
    // glyph cut off takes far more.
    if (inBox == 0 || inBox * 50 < unbounded * 49) {
      cut << QStringLiteral("%1 %2/%3").arg(control->objectName()).arg(inBox).arg(unbounded);
    }
  };
  for (QLabel* label : form.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) check(label);
  }
  for (QLineEdit* field : form.findChildren<QLineEdit*>()) check(field);
  for (QPushButton* button : form.findChildren<QPushButton*>()) check(button);
  // The widest verdict, on two lines in the smallest font, inside the verdict box.
  form.showOutcome({"Radiateur avec pâte thermique et RTHrad-air <1,79769313486231E+308°C/W",
                    velmora::form::Picture::WarningTriangle,
                    {}});
  auto* affich = form.findChild<QPlainTextEdit*>("Affich");
  QTextCursor cursor(affich->document());
  for (int position = 0; position <= affich->document()->characterCount() - 1; ++position) {
    cursor.setPosition(position);
    if (!affich->viewport()->rect().contains(affich->cursorRect(cursor))) {
      cut << QStringLiteral("Affich at character %1").arg(position);
      break;
    }
  }
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void StylesTest::desktopPaletteIsFollowed_data() { addStyleRows(); }

// The window and its fields take the palette the style or theme gives the
// desktop: dark under a dark one, light under a light one.
void StylesTest::desktopPaletteIsFollowed() {
  QFETCH(QString, style);
  if (!style.isEmpty()) QApplication::setStyle(style);
  Form1 form;
  const QPalette desktop = QApplication::palette();
  const bool dark = style.endsWith(QStringLiteral("Dark"), Qt::CaseInsensitive) ||
                    qEnvironmentVariable("VELMORA_EXPECT_PALETTE") == QStringLiteral("dark");
  QCOMPARE(isDark(desktop), dark);
  QCOMPARE(form.palette().color(QPalette::Window), desktop.color(QPalette::Window));
  auto* field = form.findChild<QLineEdit*>("Tamb");
  QCOMPARE(field->palette().color(QPalette::Base), desktop.color(QPalette::Base));
  QCOMPARE(field->palette().color(QPalette::Text), desktop.color(QPalette::Text));
}

QTEST_MAIN(StylesTest)
#include "styles_test.moc"
