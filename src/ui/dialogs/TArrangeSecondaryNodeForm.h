#pragma once

#include <QDialog>

#include "editing/NodeElementRelationship.h"

class QPushButton;
class QTableWidget;
class TMainForm;

// Lists the line and panel elements attached to two nodes at one place (a
// prime node and its secondary node) and moves each to the one or the
// other: a double-click on a node's column flips a row, on the column's
// header sends every row to that node. Modeless, on top, freed when closed.
class TArrangeSecondaryNodeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TArrangeSecondaryNodeForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  QTableWidget* StringGrid1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // Takes the two nodes and fills the grid.
  void ShowObservers(Node* node1, Node* node2);
  // A double-click on grid row `row` (0 the header row) at `column`.
  void StringGrid1DblClick(int row, int column);
  // OK: asks, moves the elements, deselects, repaints and closes; true when
  // applied.
  bool BitBtn1Click();
  void BitBtn2Click();

  const NodeElementRelationship& Relationship() const { return relationship; }

 private:
  void ShowRows();

  NodeElementRelationship relationship;
};
