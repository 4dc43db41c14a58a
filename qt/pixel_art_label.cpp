#include "pixel_art_label.h"

#include <QPainter>

namespace velmora::qt {

void PixelArtLabel::paintEvent(QPaintEvent* /*event*/) {
  const QPixmap drawing = pixmap();
  QPainter painter(this);
  // Painters on scaled screens smooth enlarged pixmaps by default; nearest
  // neighbour keeps the edges sharp, at whole and fractional scales alike.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(QRect(contentsRect().topLeft(), drawing.deviceIndependentSize().toSize()),
                     drawing);
}

}  // namespace velmora::qt
