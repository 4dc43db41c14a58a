#pragma once

#include <QProxyStyle>

namespace velmora::qt {

// The application's style, drawing as it does, but with the inner margins of
// the text boxes kept within what the window's fixed boxes hold. Some desktop
// styles (Adwaita among them) pad fields for a 36-pixel height, which in a
// 33 x 19 box leaves no room for "25"; and two lines of 7 points need all but
// one pixel of the verdict box's 25.
class FixedBoxStyle : public QProxyStyle {
 public:
  FixedBoxStyle();

  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override;
};

}  // namespace velmora::qt
