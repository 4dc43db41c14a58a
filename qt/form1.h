#pragma once

#include <QWidget>

#include "calculation_outcome.h"

class QPlainTextEdit;
class QPushButton;

namespace velmora::form {
struct Control;
}  // namespace velmora::form

namespace velmora::qt {

// The program's only window: five input fields, the verdict box and its three
// pictures, and the two buttons, as the shared window description places them.
// The controls hold all its state.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // Shows what a calculation gives: the verdict's sentence in Affich, whole,
  // and exactly its picture, then the warning, if any, in a message box.
  void showOutcome(const velmora::form::CalculationOutcome& outcome);

 public slots:
  void Command1_Click();
  void Output_Click();

 private:
  QWidget* createControl(const velmora::form::Control& control);
  void bindButton(QPushButton* button, velmora::form::ButtonAction action);
  void fitTextBoxesToTheirBoxes();
  void setFocusOrder();
  bool eventFilter(QObject* watched, QEvent* event) override;

  template <typename Control>
  Control* child(std::string_view name) const;

  QPlainTextEdit* Affich = nullptr;
};

}  // namespace velmora::qt
