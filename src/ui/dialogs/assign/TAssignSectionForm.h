#pragma once

#include "dialogs/assign/TBaseElementAssignmentForm.h"

class CheckListView;
class QPushButton;

// "Assign BeamColumn/Truss Section": gives the checked section to every selected
// line element but the dampers. OK with nothing ticked changes nothing and
// says so; the dialog then stays open.
class TAssignSectionForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignSectionForm(QWidget* parent = nullptr);

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void ApplyToSelection() override { AssignCheckedItem(); }
  void AssignCheckedItem() override;
  void FillControls() override;
  void BitBtn1Click();
  void BitBtn2Click() { close(); }
};
