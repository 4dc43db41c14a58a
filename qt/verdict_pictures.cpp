#include "verdict_pictures.h"

#include <QImage>

namespace velmora::qt {

namespace {

constexpr int kSmallSide = 16;
constexpr int kLargeSide = 32;

// ARGB32 lays each pixel out as the 32-bit 0xAARRGGBB the pixel art holds.
QPixmap toPixmap(const velmora::form::PixelArt& art) {
  return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(art.pixels.data()), art.width,
                                   art.height, QImage::Format_ARGB32)
                                .copy());
}

}  // namespace

QPixmap verdictPicture(velmora::form::Picture picture) {
  return toPixmap(velmora::form::pictureArt(picture, kLargeSide));
}

QIcon snowflakeIcon() {
  QIcon icon;
  for (const int side : {kSmallSide, kLargeSide}) {
    icon.addPixmap(toPixmap(velmora::form::pictureArt(velmora::form::Picture::Snowflake, side)));
  }
  return icon;
}

}  // namespace velmora::qt
