#include "verdict_pictures.h"

#include <QImage>

namespace {

constexpr int kSmallSide = 16;
constexpr int kLargeSide = 32;

QPixmap toPixmap(const velmora::form::PixelArt& art) {
  QImage image(art.width, art.height, QImage::Format_ARGB32);
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) image.setPixel(x, y, art.at(x, y));
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap verdictPicture(velmora::form::Picture picture) {
  return toPixmap(velmora::form::pictureArt(picture, kLargeSide));
}

QPixmap handshakePicture() { return verdictPicture(velmora::form::Picture::Handshake); }
QPixmap warningTrianglePicture() { return verdictPicture(velmora::form::Picture::WarningTriangle); }
QPixmap burningMatchPicture() { return verdictPicture(velmora::form::Picture::BurningMatch); }

QIcon snowflakeIcon() {
  QIcon icon;
  for (const int side : {kSmallSide, kLargeSide}) {
    icon.addPixmap(toPixmap(velmora::form::pictureArt(velmora::form::Picture::Snowflake, side)));
  }
  return icon;
}
