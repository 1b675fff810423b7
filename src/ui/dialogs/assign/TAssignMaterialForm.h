#pragma once

#include "dialogs/assign/TBaseElementAssignmentForm.h"

class CheckListView;
class QPushButton;

// "Assign Material": the panels' and joint elements' material window. No
// dialog gives materials to elements: the list stays empty and OK closes.
class TAssignMaterialForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignMaterialForm(QWidget* parent = nullptr);

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void ApplyToSelection() override { AssignCheckedItem(); }
  void AssignCheckedItem() override {}
  void FillControls() override;
  void BitBtn1Click();
  void BitBtn2Click() { close(); }
};
