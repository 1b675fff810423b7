#pragma once

#include <array>

#include "dialogs/assign/TBaseNodeAssignmentForm.h"
#include "editing/NodalSpringAssignment.h"

class QLineEdit;
class QPushButton;

// Gives every selected node the same linear nodal spring: a symmetric 6 x 6
// stiffness matrix over ux, uy, uz, rx, ry, rz whose upper triangle the user
// fills and whose lower triangle mirrors it. Modeless, freed when closed;
// changes the model only on OK.
class TAssignNodeLinearSpringForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignNodeLinearSpringForm(QWidget* parent = nullptr);

  // Edits[r][c] is the edit "Edit<r+1>_<c+1>"; those below the diagonal are
  // disabled and mirror the ones above.
  std::array<std::array<QLineEdit*, 6>, 6> Edits{};
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // One node: captioned with its name, its springs shown; several: "0.".
  void FillControls() override;
  void ApplyToSelection() override;
  // OK: applies, deselects, redraws and closes; a term that is not a number
  // a float keeps (an emptied diagonal, a typo, a number beyond a float) is
  // named in a box, keeps the dialog open and changes no node.
  bool BitBtn1Click();
  void BitBtn2Click();

 private:
  void ShowCell(int row, int column);
  NodalSpringMatrix matrix;
  bool applied = true;
};
