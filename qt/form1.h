#pragma once

#include <QWidget>

#include "thermal_decision.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora::form {
struct Control;
}

// The program's only window: five input fields, the verdict box and its three
// pictures, and the two buttons, as the shared window description places them.
// The controls hold all its state.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // Shows a verdict: its sentence in Affich, whole, and exactly its picture. A
  // None verdict answers nothing, so it leaves Affich empty and every picture hidden.
  void applyVerdict(const velmora::Verdict& verdict);

 public slots:
  void Command1_Click();
  void Output_Click();

 private:
  QWidget* createControl(const velmora::form::Control& control);
  void fitTextBoxesToTheirBoxes();
  void setFocusOrder();
  void showCalculationError(const velmora::CalculationError& error);

  template <typename Control>
  Control* child(std::string_view name) const;

  QLineEdit* Tamb = nullptr;
  QLineEdit* Pth = nullptr;
  QLineEdit* Rthjair = nullptr;
  QLineEdit* Rthjcase = nullptr;
  QLineEdit* Tmax = nullptr;
  QLabel* Bad = nullptr;
  QLabel* Good = nullptr;
  QLabel* Bof = nullptr;
  QPlainTextEdit* Affich = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Output = nullptr;
};
