#pragma once

#include <QDialog>
#include <vector>

class CheckListView;
class PanelElement;
class PanelElementPropertiesFactory;
class QPushButton;
class TMainForm;

// "Assign Panel Element Properties": gives the checked panel-element property
// set to every selected panel element; with nothing checked they lose their
// set. Modeless, on top, freed when closed.
class TAssignPEPForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAssignPEPForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;
  std::vector<PanelElement*> SelectedPanelElements;

  CheckListView* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FillPropertyList();
  void AssignCheckedItem();
  void BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  PanelElementPropertiesFactory* registry;
};
