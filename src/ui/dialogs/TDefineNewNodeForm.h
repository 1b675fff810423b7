#pragma once

#include <QDialog>

#include "editing/NewNodeDefinition.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStringListModel;
class TMainForm;

// Places a prime node at typed coordinates with a typed tag; each degree of
// freedom is free ("Active"), "Restrained" or "Identical to" the same degree
// of freedom of a named node. Stays open for further nodes. Modeless, on
// top, freed when closed.
class TDefineNewNodeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDefineNewNodeForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  QLineEdit* Edit1;  // "Tag"
  QLineEdit* XEdit;
  QLineEdit* YEdit;
  QLineEdit* ZEdit;
  QComboBox* CopyComboBox;
  // UX, UY, UZ, RX, RY, RZ: the radio group, its items and its node box.
  QGroupBox* DofGroups[6];
  QButtonGroup* DofChoices[6];
  QComboBox* DofNodeBoxes[6];
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // Fills the copy box and the six node boxes with the prime nodes' names
  // (once: nodes added later do not appear) and applies the choices.
  void FillNodeLists();
  // The tag without blanks; "Incorrect Format" once per blank removed.
  void Edit1Change();
  void CopyComboBoxChange();
  // A choice of degree of freedom `dof` clicked: its node box is enabled for
  // "Identical to" only; the group shows the choice in olive, red or teal.
  void RadioGroupClick(int dof);
  // The node from the controls, or null.
  Node* AddNewNode();
  // OK: asks, adds, and refreshes the plane and the views; stays open.
  void BitBtn1Click();
  void BitBtn2Click();

  // The state of the controls.
  NewNodeInput Input() const;

 private:
  QStringListModel* nodeNames;
};
