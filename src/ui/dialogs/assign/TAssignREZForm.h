#pragma once

#include "dialogs/assign/TBaseElementAssignmentForm.h"
#include "editing/EndAssignment.h"

class CheckListView;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTabWidget;
class REZFactory;

// "Frame End Length Offsets": gives every selected line element a rigid end
// zone, built from two offset lengths along the element (first option) or
// picked from the zone list (second option). The radio group chooses the
// page shown.
class TAssignREZForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignREZForm(QWidget* parent = nullptr);

  QButtonGroup* OptionRadioGroup;
  QTabWidget* REZ_PageControl;
  QLineEdit* END_I_LabeledEdit;
  QLineEdit* END_J_LabeledEdit;
  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FillControls() override;
  void ApplyToSelection() override;
  virtual void ApplyOffsetLengths();
  void OptionRadioGroupClick();
  // OK: applies, then updates the Save button, deselects, repaints and
  // closes. A bad length ("Incorrect Input!" and the field's name), both
  // lengths left as shown, no beam-column to take a zone, or nothing ticked
  // on the list page: the user is told why, and the dialog and the
  // selection stay.
  void BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  REZFactory* registry;
  // The two offset fields as the dialog wrote them and the user changed
  // them.
  OffsetLengthFields offsets;
};
