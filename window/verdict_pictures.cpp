#include "verdict_pictures.h"

// An XPM drawing is C source: compiled in, it goes straight to Qt's own XPM
// reader. Read from a file or a resource instead, it would go through
// QImageReader, which loads every image format plugin installed (JPEG, GIF,
// ICO...) to ask each whether it reads XPM before it falls back to the built-in
// reader: that alone cost the start-up about 1.5 ms and 0.4 MiB.
#include "handshake-32.xpm"
#include "match-32.xpm"
#include "snowflake-16.xpm"
#include "snowflake-32.xpm"
#include "warning-32.xpm"

QPixmap handshakePicture() { return QPixmap(handshake_32); }
QPixmap warningTrianglePicture() { return QPixmap(warning_32); }
QPixmap burningMatchPicture() { return QPixmap(match_32); }

QIcon snowflakeIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(snowflake_16));
  icon.addPixmap(QPixmap(snowflake_32));
  return icon;
}
