#pragma once

#include <array>

#include "dialogs/assign/TBaseElementAssignmentForm.h"
#include "editing/EndAssignment.h"

class QLineEdit;
class QPushButton;

// "Modify Flexural Stiffness": the six end flexural stiffness coefficients of
// every selected line element, with five quick presets. OK neither
// deselects nor repaints; a text that does not convert keeps the dialog
// open without a message.
class TModifyStiffnessForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TModifyStiffnessForm(QWidget* parent = nullptr);

  // Edit1_KZii, Edit1_KZjj, Edit1_KZij, Edit1_KYii, Edit1_KYjj, Edit1_KYij.
  std::array<QLineEdit*, 6> Edits{};
  std::array<QPushButton*, 5> FastSetButtons{};  // Button1 … Button5
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FillControls() override;
  void ApplyToSelection() override;
  bool BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  void ShowFields();
  StiffnessFields fields = DefaultStiffnessFields();
};
