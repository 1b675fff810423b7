#pragma once

#include <array>

#include "dialogs/assign/TBaseNodeAssignmentForm.h"
#include "editing/NodalMassAssignment.h"

class QLineEdit;
class QPushButton;

// "Assign Nodal Lumped Masses": gives every selected node the same six
// lumped masses (UX, UY, UZ) and mass moments of inertia (RX, RY, RZ).
// Modeless, on top, freed when closed; changes the model only on OK.
class TAssignNodalLumpMassForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignNodalLumpMassForm(QWidget* parent = nullptr);

  std::array<QLineEdit*, 6> LabeledEdits{};  // UX … RZ
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // One node with masses: captioned with its name and its masses shown;
  // otherwise "0." six times.
  void FillControls() override;
  // OK: applies, deselects, redraws and closes; a bad number keeps the
  // dialog open and changes nothing.
  bool BitBtn1Click();
  void BitBtn2Click();

 private:
  NodalLoadFields fields;
};
