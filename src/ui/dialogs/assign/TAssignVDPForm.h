#pragma once

#include "dialogs/assign/TBaseElementAssignmentForm.h"

class CheckListView;
class QPushButton;

// "Assign Velocity-dependent Properties": gives the checked damper property set to
// every selected line element, whatever its kind, when a damper is among
// them. OK that can give nothing says why and leaves the dialog open.
class TAssignVDPForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignVDPForm(QWidget* parent = nullptr);

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void ApplyToSelection() override { AssignCheckedItem(); }
  void AssignCheckedItem() override;
  void FillControls() override;
  void BitBtn1Click();
  void BitBtn2Click() { close(); }
};
