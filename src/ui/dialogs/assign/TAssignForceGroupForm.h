#pragma once

#include "dialogs/assign/TBaseElementAssignmentForm.h"

class CheckListView;
class QPushButton;

// "Assign Force Group": puts the selected line elements and panels into
// the checked force group (joint elements are left alone), then updates the
// groups the views colour.
class TAssignForceGroupForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignForceGroupForm(QWidget* parent = nullptr);

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void AssignCheckedItem() override;
  void FillControls() override;
  void BitBtn1Click();
  void BitBtn2Click() { close(); }
};
