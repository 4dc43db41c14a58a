#include "fixed_box_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QStyleOption>

namespace velmora::qt {

namespace {

// The widest frames round a field's text and round the verdict box's text
// that their fixed boxes afford.
constexpr int kWidestFieldFrame = 2;
constexpr int kWidestVerdictFrame = 1;

}  // namespace

FixedBoxStyle::FixedBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int FixedBoxStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  if (metric != PM_DefaultFrameWidth || qobject_cast<const QPlainTextEdit*>(widget) == nullptr) {
    return base;
  }
  return qMin(base, kWidestVerdictFrame);
}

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

}  // namespace velmora::qt
