#pragma once

#include <QWidget>

#include "thermal_decision.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The program's only window: five input fields, the verdict box and its three
// pictures, and the two buttons. The controls hold all its state.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // Shows a verdict: its sentence in Affich and exactly its picture. A None
  // verdict answers nothing, so it leaves Affich empty and every picture hidden.
  void applyVerdict(const velmora::Verdict& verdict);

 public slots:
  void Command1_Click();
  void Output_Click();

 private:
  void createControls();
  void setTabOrderOfFields();
  void showCalculationError(const velmora::CalculationError& error);

  QLabel* Lb1 = nullptr;
  QLabel* Lbl2 = nullptr;
  QLineEdit* Tamb = nullptr;
  QLabel* Lbl11 = nullptr;
  QLabel* Lbl3 = nullptr;
  QLineEdit* Pth = nullptr;
  QLabel* Lbl12 = nullptr;
  QLabel* Lbl4 = nullptr;
  QLabel* Lbl5 = nullptr;
  QLineEdit* Rthjair = nullptr;
  QLabel* Lbl13 = nullptr;
  QLabel* Lbl7 = nullptr;
  QLineEdit* Tmax = nullptr;
  QLabel* Lbl15 = nullptr;
  QLabel* Lbl6 = nullptr;
  QLineEdit* Rthjcase = nullptr;
  QLabel* Lbl14 = nullptr;
  QLabel* Bad = nullptr;
  QLabel* Good = nullptr;
  QLabel* Bof = nullptr;
  QLabel* Lbl8 = nullptr;
  QPlainTextEdit* Affich = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Output = nullptr;
};
