#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "form1.h"
#include "modal_box_watchdog.h"

using velmora::qt::Form1;

// Every locale Qt knows, as the user's: the verdict numbers take its decimal
// separator, in ASCII digits and without grouping, and typing stays locale-free.
class LocaleWalkTest : public QObject {
  Q_OBJECT

 private slots:
  void everyLocaleWritesPlainNumbers();

 private:
  QString calculate(const QStringList& fields);

  Form1 form_;
  ModalBoxWatchdog watchdog_;
};

QString LocaleWalkTest::calculate(const QStringList& fields) {
  const QStringList names = {"Tamb", "Pth", "Rthjair", "Rthjcase", "Tmax"};
  for (qsizetype i = 0; i < names.size(); ++i) {
    form_.findChild<QLineEdit*>(names[i])->setText(fields[i]);
  }
  QTest::mouseClick(form_.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  return form_.findChild<QPlainTextEdit*>("Affich")->toPlainText();
}

// Action: for each locale, a Good calculation with Tj = 28.3 and a Bof whose
// limit is 1243.57. Expected: "28<sep>3" and "1243<sep>57", nothing else.
void LocaleWalkTest::everyLocaleWritesPlainNumbers() {
  const QList<QLocale> locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  QVERIFY(locales.size() > 100);
  for (const QLocale& locale : locales) {
    QLocale::setDefault(locale);
    const QString separator = QLocale().decimalPoint();
    const QString name = locale.name() + " " + locale.bcp47Name();
    QCOMPARE_NE(separator, QString());
    const QString good = calculate({"25", "3", "1.1", "", "200"});
    QVERIFY2(good == "Montage sans dissipateur possible: Tj=28" + separator + "3°C",
             qPrintable(name + ": " + good));
    const QString bof = calculate({"0", "1", "2000", "0", "1244.57"});
    QVERIFY2(bof == "Radiateur avec pâte thermique et RTHrad-air <1243" + separator + "57°C/W",
             qPrintable(name + ": " + bof));
  }
  QCOMPARE(watchdog_.takeAnswered(), QStringList());
  qInfo("locales checked: %lld", static_cast<long long>(locales.size()));
}

QTEST_MAIN(LocaleWalkTest)
#include "locale_walk_test.moc"
