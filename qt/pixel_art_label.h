#pragma once

#include <QLabel>

class QPaintEvent;

namespace velmora::qt {

// A label that shows its pixmap as pixel art: on a scaled screen each pixel of
// the drawing becomes a block of whole screen pixels, in the drawing's own
// colours. A plain label smooths the enlargement into a blur of blended colours.
class PixelArtLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora::qt
