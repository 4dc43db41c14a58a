/*
 * Checks each XPM drawing at 32 and 16 pixels: it must load, match the size in its file name, have
 * transparent corners, and use exactly its expected colours from the 16-colour palette. It also
 * checks that the window's verdict pixmaps equal the 32-pixel files and that the snowflake icon
 * offers both sizes.
 */
#include <QColor>
#include <QImage>
#include <QSet>
#include <QTest>

#include "verdict_pictures.h"

using velmora::form::Picture;
using velmora::qt::snowflakeIcon;
using velmora::qt::verdictPicture;

namespace {

// The standard 16-colour palette, as #RRGGBB.
const QSet<QString> kPalette = {"#000000", "#800000", "#008000", "#808000", "#000080", "#800080",
                                "#008080", "#808080", "#c0c0c0", "#ff0000", "#00ff00", "#ffff00",
                                "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};

// Only fully opaque pixels count, so transparent background pixels add no colour. Names come from
// QColor::name, lower-case "#rrggbb" like kPalette.
QSet<QString> opaqueColours(const QImage& image) {
  QSet<QString> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.alpha() == 255) colours << colour.name();
    }
  }
  return colours;
}

// A QSet has no order, so sorting gives QCOMPARE a stable list and a readable failure message.
QStringList sorted(const QSet<QString>& set) {
  QStringList list(set.cbegin(), set.cend());
  list.sort();
  return list;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void drawing_data();
  void drawing();
  void windowPicturesAreTheDrawings();
};

// Each drawing gets one row per size with the same expected colours. Rows are named by file, for
// example "match-16.xpm".
void PicturesTest::drawing_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QStringList>("colours");
  const QStringList handshake = {"#000000", "#008080", "#808080", "#c0c0c0",
                                 "#ffff00", "#00ffff", "#ffffff"};
  const QStringList triangle = {"#ff0000", "#ffffff"};
  const QStringList match = {"#000000", "#800000", "#808000", "#808080", "#c0c0c0",
                             "#ff0000", "#ffff00", "#ff00ff", "#ffffff"};
  const QStringList snowflake = {"#000000", "#008080", "#00ffff", "#ffffff"};
  for (const int size : {32, 16}) {
    const auto row = [size](const char* name, const QStringList& colours) {
      const QString file = QStringLiteral("%1-%2.xpm").arg(QLatin1String(name)).arg(size);
      QTest::newRow(qPrintable(file)) << file << colours;
    };
    row("handshake", handshake);
    row("warning", triangle);
    row("match", match);
    row("snowflake", snowflake);
  }
}

// Expected: the size in its name, only the 16 colours, a transparent background
// at the corners, and every colour the drawing is described with.
void PicturesTest::drawing() {
  QFETCH(QString, picture);
  QFETCH(QStringList, colours);
  const QImage image(QStringLiteral(VELMORA_PICTURES "/") + picture);
  QVERIFY2(!image.isNull(), qPrintable(picture));
  // The size comes from the name alone: "-32" gives 32 and any other name gives 16.
  const int size = picture.contains("-32") ? 32 : 16;
  QCOMPARE(image.size(), QSize(size, size));
  QVERIFY(image.hasAlphaChannel());
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
    QCOMPARE(image.pixelColor(corner).alpha(), 0);
  }
  const QSet<QString> used = opaqueColours(image);
  // True only when every colour used is in the palette. On failure the message lists the colours
  // found.
  QVERIFY2(kPalette.contains(used), qPrintable(sorted(used).join(' ')));
  // Sorting the expected list makes the comparison independent of the order it was written in.
  colours.sort();
  QCOMPARE(sorted(used), colours);
}

// Expected: the window shows each verdict picture unscaled at 32 x 32, and the
// icon offers both sizes.
void PicturesTest::windowPicturesAreTheDrawings() {
  const QList<QPair<QPixmap, QString>> shown = {
      {verdictPicture(Picture::Handshake), "handshake-32.xpm"},
      {verdictPicture(Picture::WarningTriangle), "warning-32.xpm"},
      {verdictPicture(Picture::BurningMatch), "match-32.xpm"}};
  for (const auto& [pixmap, file] : shown) {
    // Both sides are converted to ARGB32, so the comparison sees pixels in a single format,
    // whatever format the loader or the pixmap chose.
    const QImage expected =
        QImage(QStringLiteral(VELMORA_PICTURES "/") + file).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), expected);
  }
  const QList<QSize> sizes = snowflakeIcon().availableSizes();
  QVERIFY(sizes.contains(QSize(16, 16)));
  QVERIFY(sizes.contains(QSize(32, 32)));
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
