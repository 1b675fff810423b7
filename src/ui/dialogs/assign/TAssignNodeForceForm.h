#pragma once

#include <array>

#include "dialogs/assign/TBaseNodeAssignmentForm.h"
#include "editing/NodalLoadAssignment.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Nodal Loads": adds, replaces or deletes a load of six components of one
// static load case on every selected node. Modeless, on top, freed when
// closed; changes the model only on OK.
class TAssignNodeForceForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignNodeForceForm(QWidget* parent = nullptr);

  QComboBox* ComboBox1;          // the load case
  QButtonGroup* RadioGroup1;     // "Options": add, replace, delete
  std::array<QLineEdit*, 6> LabeledEdits{};  // Fx … Mz
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // One node: captioned with its name; the case list filled.
  void FillControls() override;
  // The static load cases, without the area-load cases.
  void FillLoadCases();
  // The case text changed: one node shows its load of that case.
  void ComboBox1Change();
  // OK: applies, shows the loads of the case, deselects, redraws and
  // closes; an empty or unwritable case name keeps the dialog open.
  bool BitBtn1Click();
  void BitBtn2Click();

 private:
  void ShowFields();
  NodalLoadFields fields;
};
