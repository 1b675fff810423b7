#pragma once

#include <QGroupBox>

#include "editing/GridValueList.h"

class QLineEdit;
class QTableWidget;
class QToolButton;

// One group of the grid editing dialogs: the value list of one grid
// direction (key and value columns, the values editable), the edit of a new
// value and its add button. The rows live in `list`; the table shows them
// and hands typed values back before the list is read.
class GridValueGroup : public QGroupBox {
  Q_OBJECT

 public:
  GridValueGroup(const QString& title, const QString& keyTitle, const QString& editLabel, GridValueList list,
                 QWidget* parent = nullptr);

  // Shows the list's rows.
  void ShowRows();
  // Takes the table's value texts into the list.
  void TakeRows();
  // The add button: the edit's value appended to the list and shown.
  void AddValue();
  // Asks to delete `row` (see GridValueList::Delete); true when deleted.
  bool DeleteRow(int row);

  GridValueList list;
  QTableWidget* Table;
  QLineEdit* ValueEdit;
  QToolButton* AddButton;

 signals:
  // A double-click on a row of the table.
  void RowDoubleClicked(int row);
};
