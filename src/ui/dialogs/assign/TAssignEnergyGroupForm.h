#pragma once

#include "dialogs/assign/TBaseElementAssignmentForm.h"

class CheckListView;
class QPushButton;

// "Assign Energy Group": puts the selected line elements, panels and
// joint elements into the checked energy group, then updates the groups the
// views colour.
class TAssignEnergyGroupForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignEnergyGroupForm(QWidget* parent = nullptr);

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void AssignCheckedItem() override;
  void FillControls() override;
  void BitBtn1Click();
  void BitBtn2Click() { close(); }
};
