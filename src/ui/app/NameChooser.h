#pragma once

#include <QGroupBox>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QStringListModel;
class QToolButton;

// A chooser of names for a search criterion: an editable combo box offering
// names, a list of the chosen names and, in a small group "Click to:", an
// upper button that adds the combo text and a lower one that removes it. The
// chosen names form a sorted set without duplicates, and the list always
// shows that set. A typed name that no object bears can be chosen too; it
// simply matches nothing.
class NameChooser : public QGroupBox {
  Q_OBJECT

 public:
  explicit NameChooser(const QString& title, QWidget* parent = nullptr);

  QComboBox* Combo;
  QListWidget* List;
  QToolButton* AddButton;
  QToolButton* RemoveButton;

  // The combo box offers `names`, in this order.
  void SetOffers(const std::vector<std::string>& names);
  // Adds (or removes) the combo text; an empty text does nothing.
  void AddClick();
  void RemoveClick();
  // A double click on a chosen name puts it into the combo box.
  void ListDblClick();
  // Forgets every chosen name.
  void ClearChosen();
  const std::set<std::string>& Chosen() const { return chosen_; }

 private:
  void ShowChosen();

  QStringListModel* offers_;
  std::set<std::string> chosen_;
};
