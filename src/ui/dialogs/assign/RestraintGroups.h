#pragma once

#include <QColor>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QWidget;

// The group "Restraint in Global Direction" that the restraint dialog and
// the node viewer share: one radio group per degree of freedom UX … RZ with
// "Active", "Identical to" and "Restrained" (button ids 0, 1, 2, all
// "Active" at first) and an editable combo box for the node to follow.
struct RestraintGroups {
  QGroupBox* DOF = nullptr;
  std::array<QGroupBox*, 6> RadioGroups{};
  std::array<QButtonGroup*, 6> RadioButtons{};
  std::array<QComboBox*, 6> ComboBoxes{};

  // Builds the group as a child of `parent`, three rows of two.
  void Build(QWidget* parent);
  // The reaction to a choice in the group of `dof`: its combo box is enabled
  // exactly for "Identical to", and the group is coloured olive for
  // "Identical to", `restrained` for "Restrained" and teal for "Active".
  void React(int dof, const QColor& restrained) const;
};
