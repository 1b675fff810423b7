#pragma once

#include <QDialog>

#include "editing/ConstraintMembership.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// Shows one rigid diaphragm's tag, master node and slave nodes and lets the
// user add nodes of the master's floor, remove slaves or release every
// member. Changes take effect at once. Modeless, on top, freed when closed.
class TRearrangeConstraintForm : public QDialog {
  Q_OBJECT

 public:
  explicit TRearrangeConstraintForm(QWidget* parent = nullptr);

  QLineEdit* TagEdit;
  QLineEdit* MasterEdit;
  QComboBox* NodeComboBox;
  QListWidget* ListBox1;
  QPushButton* BitBtn3;      // Add
  QPushButton* BitBtn4;      // Delete
  QToolButton* SpeedButton4; // RESET
  QPushButton* BitBtn2;      // close

  void SetConstraint(Constraint* constraint);
  void FillMemberList();
  void ListBox1DblClick();
  void BitBtn3Click();
  void BitBtn4Click();
  void SpeedButton4Click();
  void BitBtn2Click();

 private:
  void ShowTexts();

  ConstraintMembership membership;
};
