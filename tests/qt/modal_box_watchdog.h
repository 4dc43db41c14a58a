#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens, so that a stray modal box fails a test
// instead of blocking it. Each answered box is kept as "title|text" for the test
// to take and check; cleanup fails on any left untaken.
class ModalBoxWatchdog : public QObject {
 public:
  ModalBoxWatchdog();

  QStringList takeAnswered();

 private:
  void answerOpenBoxes();

  QTimer timer_;
  QStringList answered_;
};
