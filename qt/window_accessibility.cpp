#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace velmora::qt {

namespace {

// The window exposed as a frame; only one window at a time needs it.
QPointer<QWidget>& frameWindow() {
  static QPointer<QWidget> window;
  return window;
}

// Qt's factory signature takes the object as a pointer to non-const.
// cppcheck-suppress constParameter
QAccessibleInterface* frameFactory(const QString& /*className*/, QObject* object) {
  if (object == nullptr || object != frameWindow().data()) return nullptr;
  return new QAccessibleWidget(frameWindow().data(), QAccessible::Window);
}

}  // namespace

void exposeAsFrame(QWidget& window) {
  static const bool installed = [] {
    QAccessible::installFactory(frameFactory);
    return true;
  }();
  Q_UNUSED(installed);
  frameWindow() = &window;
}

void bringToScreenReader(QWidget* box) {
  if (QAccessible::isActive()) box->setFocus(Qt::OtherFocusReason);
}

}  // namespace velmora::qt
