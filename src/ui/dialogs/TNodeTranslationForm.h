#pragma once

#include "dialogs/assign/TBaseNodeAssignmentForm.h"

class QLineEdit;
class QPushButton;

// Moves the selected prime nodes and the selected secondary nodes by three
// increments; the elements follow their nodes and keep their loads right.
// The command history is emptied, since its edits no longer fit. Modeless,
// on top, freed when closed.
class TNodeTranslationForm : public TBaseNodeAssignmentForm {
  Q_OBJECT

 public:
  explicit TNodeTranslationForm(QWidget* parent = nullptr);

  QLineEdit* DeltaXEdit;
  QLineEdit* DeltaYEdit;
  QLineEdit* DeltaZEdit;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // Captioned with the node's name for exactly one prime node.
  void FillControls() override;
  // OK: moves and closes; true when moved. Increments that do not convert
  // move nothing and keep the dialog open.
  bool BitBtn1Click();
  void BitBtn2Click();
};
