#pragma once

#include <array>

#include "dialogs/assign/TBaseNodeAssignmentForm.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The read-only window of one node: identification, location, restraints,
// nodal loads per load case, lumped masses and springs, as they were when
// the window opened. Modeless, on top, freed when closed; changes nothing.
class TPointDataForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TPointDataForm(QWidget* parent = nullptr);

  QLineEdit* LabeledEdit1;   // "Tag"
  QLineEdit* LabeledEdit2;   // "ID Number"
  QTabWidget* PageControl1;  // "Location", "Restraint", "Load", "Mass", "Linear Spring"
  QTableWidget* StringGrid1;  // X, Y, Z
  QGroupBox* DOF;             // the restraint page's group, disabled
  std::array<QGroupBox*, 6> RadioGroups{};
  std::array<QButtonGroup*, 6> RadioButtons{};
  std::array<QComboBox*, 6> ComboBoxes{};
  QComboBox* ComboBox2;       // the node's load cases
  QTableWidget* StringGrid2;  // Fx … Mz of the case shown
  QTableWidget* StringGrid3;  // the masses
  QTableWidget* StringGrid4;  // the springs
  QPushButton* BitBtn1;       // OK

  void FillControls() override;
  void ResetRestraintPage();
  void ShowSprings();
  void ShowLoads();
  // Shows the values of the node's load of the case the combo box names;
  // empty values for a case the node has no load of.
  void ComboBox2Change();
  // Enables the combo box for "Identical to" and colours the group.
  void RadioGroupClick(int dof);
  void SetGroupColour(int dof);
};
