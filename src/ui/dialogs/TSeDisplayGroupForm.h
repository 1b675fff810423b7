#pragma once

#include <QDialog>

class GroupRegistry;
class QComboBox;
class QPushButton;
class QRadioButton;
class TMainForm;

// "Show Groups": picks the force groups or energy groups whose elements the
// views colour by group and switches the main window into the group
// display. Modeless and on top; it has no Cancel (the title bar closes it).
class TSeDisplayGroupForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSeDisplayGroupForm(TMainForm* mainForm);

  QRadioButton* RadioButton1;  // "Force Group"
  QRadioButton* RadioButton2;  // "Energy Group"
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;  // OK

  void FillForceGroups();
  void FillEnergyGroups();
  void BitBtn1Click();

 private:
  void Fill(const GroupRegistry& registry);

  TMainForm* mainForm_;
  GroupRegistry* forceGroups_;
  GroupRegistry* energyGroups_;
};
