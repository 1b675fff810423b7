#pragma once

#include <QDialog>
#include <vector>

class CheckListView;
class JointElement;
class JointElementPropertiesFactory;
class QPushButton;
class TMainForm;

// "Assign Joint Element Properties": gives the checked joint-element property
// set to every selected joint element; with nothing checked they lose their
// set. Modeless, on top, freed when closed.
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
  void AssignCheckedItem();
  void BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  JointElementPropertiesFactory* registry;
};
