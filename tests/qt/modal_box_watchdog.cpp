/*
 * Polls the top-level widgets every 20 ms, which also runs inside a modal box's own event loop,
 * recording each visible message box as "title|text" and closing it with Ok.
 */
#include "modal_box_watchdog.h"

#include <QApplication>
#include <QMessageBox>

ModalBoxWatchdog::ModalBoxWatchdog() {
  connect(&timer_, &QTimer::timeout, this, &ModalBoxWatchdog::answerOpenBoxes);
  timer_.start(20);
}

QStringList ModalBoxWatchdog::takeAnswered() {
  answerOpenBoxes();
  return std::exchange(answered_, {});
}

void ModalBoxWatchdog::answerOpenBoxes() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    // Boxes already closed are skipped, so none is recorded twice.
    if (box == nullptr || !box->isVisible()) continue;
    answered_ << box->windowTitle() + QLatin1Char('|') + box->text();
    box->done(QMessageBox::Ok);
  }
}
