#pragma once

#include <QDialog>
#include <vector>

class CheckListView;
class JointElement;
class JointElementPropertiesFactory;
class QPushButton;
class TMainForm;

// "Assign Joint Element Properties": gives the checked joint-element property
// set to every selected joint element; they lose their set only when
// the user unticked it, and OK with nothing ticked changes nothing.
// Modeless, on top, freed when closed.
class TAssignJEPForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAssignJEPForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;
  std::vector<JointElement*> SelectedJointElements;

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FillPropertyList();
  // False when nothing was assigned (the user was told why).
  bool AssignCheckedItem();
  void BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  JointElementPropertiesFactory* registry;
};
