#pragma once

#include <QDialog>
#include <vector>

class CheckListView;
class PanelElement;
class PanelElementPropertiesFactory;
class QPushButton;
class TMainForm;

// "Assign Panel Element Properties": gives the checked panel-element property
// set to every selected panel element; they lose their set only when
// the user unticked it, and OK with nothing ticked changes nothing.
// Modeless, on top, freed when closed.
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
  // False when nothing was assigned (the user was told why).
  bool AssignCheckedItem();
  void BitBtn1Click();
  void BitBtn2Click() { close(); }

 private:
  PanelElementPropertiesFactory* registry;
};
