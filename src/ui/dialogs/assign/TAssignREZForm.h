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
  // OK: applies (a bad length shows "Incorrect Input!"), then updates the
  // Save button, deselects, repaints and closes; with no beam-column to
  // take a zone it says so and stays open.
  void BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  REZFactory* registry;
  // The two offset fields as the dialog wrote them and the user changed
  // them.
  OffsetLengthFields offsets;
};
