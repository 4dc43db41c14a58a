#pragma once

#include <QIcon>
#include <QPixmap>

#include "pixel_art.h"

namespace velmora::qt {

// A verdict's 32 x 32 picture, as shown beside the sentence.
QPixmap verdictPicture(velmora::form::Picture picture);

// The snowflake at 16 x 16 and 32 x 32: the window's and the program's icon.
QIcon snowflakeIcon();

}  // namespace velmora::qt
