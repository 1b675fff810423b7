#pragma once

#include <QListWidget>

#include "editing/ElementListAssignment.h"

class QDialog;
class QHBoxLayout;
class QPushButton;

// A list of check boxes that shows an AssignmentList and applies the list's
// rule to the user's clicks, check-box changes and double clicks. The
// AssignmentList is the truth; the widget mirrors it.
class CheckListView : public QListWidget {
  Q_OBJECT

 public:
  // Which of the assignment dialogs' rules the list follows.
  enum class Rule {
    kClickOnly,        // a click checks the item alone (sections, dampers, materials)
    kCheckRule,        // a check-box change applies the check-box rule
    kDoubleClickRule,  // check boxes toggle freely; a double click applies the rule
  };

  CheckListView(Rule rule, QWidget* parent);

  // Fills the widget from `list`; no item is current.
  void Show(const AssignmentList& list);
  AssignmentList list;

 private:
  void Mirror();
  void OnClicked(QListWidgetItem* item);
  void OnChanged(QListWidgetItem* item);
  void OnDoubleClicked(QListWidgetItem* item);

  Rule rule;
  bool mirroring = false;
  // The row whose check box the current click toggled, -1 for none.
  int toggledRow = -1;
};

// Lays out a list dialog: a frame captioned `frame` around the list, then
// OK and Cancel.
void LayOutCheckListDialog(QDialog* dialog, const QString& frame, CheckListView* list, QPushButton*& ok,
                           QPushButton*& cancel);
