#pragma once

#include <QIcon>
#include <QPixmap>

// The 32 x 32 pictures of the three verdicts, as shown beside the sentence.
QPixmap handshakePicture();
QPixmap warningTrianglePicture();
QPixmap burningMatchPicture();

// The snowflake at 16 x 16 and 32 x 32: the window's and the program's icon.
QIcon snowflakeIcon();
