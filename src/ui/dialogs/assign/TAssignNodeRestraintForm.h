#pragma once

#include <array>

#include "dialogs/assign/TBaseNodeAssignmentForm.h"
#include "editing/NodeRestraint.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QStringListModel;

// "Set Node Degrees of Freedom": gives every selected node the same six
// degrees of freedom, each free ("Active"), restrained, or identical to the
// same degree of freedom of a named node. Modeless, on top, freed when
// closed; changes the model only on OK.
class TAssignNodeRestraintForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignNodeRestraintForm(QWidget* parent = nullptr);

  QGroupBox* DOF;
  // The radio groups UX … RZ (their group boxes and button groups; the
  // button ids are the NodeRestraintChoice kinds) and their combo boxes.
  std::array<QGroupBox*, 6> RadioGroups{};
  std::array<QButtonGroup*, 6> RadioButtons{};
  std::array<QComboBox*, 6> ComboBoxes{};
  QGroupBox* GroupBox2;
  QPushButton* SpeedButton1;  // "Fixed"
  QPushButton* SpeedButton2;  // "Pin"
  QPushButton* SpeedButton3;  // "Roller"
  QPushButton* SpeedButton4;  // "Free"
  QPushButton* BitBtn1;       // OK
  QPushButton* BitBtn2;       // Cancel

  // Lists the names of the prime nodes in every combo box (one list shared
  // by all six).
  void FillNodeNames();
  // The degrees of freedom the selected nodes have, no button chosen in a
  // group where they differ; one node: captioned with its name.
  void FillControls() override;
  void ApplyToSelection() override;
  // The radio groups and combo texts as a choice.
  NodeRestraintChoice ReadControls() const;
  void SetChoice(const NodeRestraintChoice& choice);
  // Enables each combo box for "Identical to" and colours its group.
  void RadioGroupClick(int dof);
  // OK: applies, deselects, redraws and closes; a link text the file cannot
  // carry keeps the dialog open and changes nothing.
  bool BitBtn1Click();
  void BitBtn2Click();

 private:
  QStringListModel* nodeNames;
  bool applied = true;
  // The groups as FillControls showed them: OK changes only the others.
  NodeRestraintChoice shown;
};
