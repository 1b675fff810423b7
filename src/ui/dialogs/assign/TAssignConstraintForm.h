#pragma once

#include <vector>

#include "dialogs/assign/CheckListView.h"
#include "dialogs/assign/TBaseNodeAssignmentForm.h"
#include "editing/ConstraintAssignment.h"

class QComboBox;
class QPushButton;

// "Assign Constraint": makes selected nodes of a story plane members of one
// rigid-floor diaphragm with a chosen master node. The main window hands it
// the candidates (the in-plane selected nodes of no constraint). Modeless,
// freed when closed; changes the model only on OK.
class TAssignConstraintForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignConstraintForm(QWidget* parent = nullptr);

  CheckListView* CheckListBox1;  // one item per constraint
  QComboBox* ComboBox1;        // the master node
  QPushButton* BitBtn1;        // OK
  QPushButton* BitBtn2;        // Cancel

  // Lists every constraint; those with more than one member are greyed.
  void FormCreate();
  // Keeps the candidates and offers their names as master, the first shown.
  void SetMasterNodeCandidates(std::vector<Node*> nodes);
  // At most one item checked: the list's current one, when it is not
  // greyed; a greyed one changes nothing. A click on an item does the same
  // for the item clicked, whichever item is current.
  void CheckListBox1Click();
  // Applies the checked constraint with the named master; false, and the
  // user told why, when nothing was assigned (no constraint ticked, a master
  // the list does not offer).
  virtual bool ApplyConstraint();
  // OK: applies, refreshes the visible constraints, the Save button and the
  // views, deselects and closes. When nothing was assigned the user has
  // been told why, and the dialog and the selection stay. With no constraint
  // defined it says so and closes, the selection kept.
  void BitBtn1Click();
  void BitBtn2Click();

  const std::vector<Node*>& MasterCandidates() const { return candidates; }

 private:
  std::vector<ConstraintItem> items;
  std::vector<Node*> candidates;
};
