#include "verdict_pictures.h"

#include <QString>

namespace {

QPixmap picture(const char* name, int size) {
  return QPixmap(QStringLiteral(":/pictures/%1-%2.xpm").arg(QLatin1String(name)).arg(size));
}

}  // namespace

QPixmap handshakePicture() { return picture("handshake", 32); }
QPixmap warningTrianglePicture() { return picture("warning", 32); }
QPixmap burningMatchPicture() { return picture("match", 32); }

QIcon snowflakeIcon() {
  QIcon icon;
  icon.addPixmap(picture("snowflake", 16));
  icon.addPixmap(picture("snowflake", 32));
  return icon;
}
