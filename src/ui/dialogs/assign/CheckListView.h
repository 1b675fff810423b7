#pragma once

#include <QListWidget>
#include <vector>

#include "editing/ElementListAssignment.h"

class QDialog;
class QHBoxLayout;
class QPushButton;

// A list of check boxes that shows an AssignmentList and applies the list's
// rule to the user's clicks, check-box changes and double clicks. The
// AssignmentList is the truth; the widget mirrors it.
//
// An item may be greyed: it can be neither ticked nor made current, and a
// click, a check-box change or a double click on it changes nothing. Every
// rule works on the item the user's click hit, never on the list's current
// item: the view makes the first item it can take current as soon as it
// gets the keyboard, so that a click on a greyed item above it would
// otherwise tick that neighbour.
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

  // Fills the widget from `list`; no item is current. The items whose
  // `greyed` flag is set (by index; missing flags are false) are greyed.
  void Show(const AssignmentList& list, const std::vector<bool>& greyed = {});
  // True when the item at `row` is greyed.
  bool Greyed(int row) const;
  // Applies the list's rule as a click on the item at `row` does; a greyed
  // item, or none, changes nothing.
  void Click(int row);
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
