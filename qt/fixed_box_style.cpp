#include "fixed_box_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The widest frame round a field's text that its fixed box affords.
constexpr int kWidestFieldFrame = 2;

}  // namespace

FixedBoxStyle::FixedBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect FixedBoxStyle::subElementRect(SubElement element, const QStyleOption* option,
                                    const QWidget* widget) const {
  if (element != SE_LineEditContents) return QProxyStyle::subElementRect(element, option, widget);
  const int frame =
      qMin(baseStyle()->pixelMetric(PM_DefaultFrameWidth, option, widget), kWidestFieldFrame);
  return option->rect.adjusted(frame, frame, -frame, -frame);
}

// Some styles add text margins of their own to a field when they polish it.
void FixedBoxStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (auto* field = qobject_cast<QLineEdit*>(widget)) field->setTextMargins(QMargins());
}
