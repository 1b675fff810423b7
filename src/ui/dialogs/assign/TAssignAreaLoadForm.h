#pragma once

#include <QDialog>
#include <vector>

class AREA;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class TMainForm;

// "Uniform surface loads": gives the selected load areas a uniform load in
// the gravity direction in one static load case (added to or replacing the
// load they carry), or deletes their load of that case, and then has the
// main window distribute the area loads onto the frame. Modeless, on top,
// freed when closed; changes the model only on OK.
class TAssignAreaLoadForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAssignAreaLoadForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;
  QComboBox* ComboBox1;       // the load case
  QButtonGroup* RadioGroup1;  // "Options": add, replace, delete
  QLineEdit* LabeledEdit1;    // "Load "
  QPushButton* BitBtn1;       // OK
  QPushButton* BitBtn2;       // Cancel

  // A copy of the selected AREAs (possibly none).
  void SetAreas(std::vector<AREA*> areas);
  const std::vector<AREA*>& Areas() const { return areas; }
  // The static load cases, without the area-load twins.
  virtual void FillLoadCases();
  // OK: applies, shows the loads and load labels of the case, distributes
  // the area loads, deselects, redraws and closes. An empty or unwritable
  // case name or a bad number keeps the dialog open and changes nothing.
  bool BitBtn1Click();
  void BitBtn2Click();

 private:
  std::vector<AREA*> areas;
};
