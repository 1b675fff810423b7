#pragma once

#include <array>
#include <vector>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/MaterialDefinition.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Define Materials": adds, copies, shows, edits and deletes materials, one
// page per material kind. OK runs the "Click to:" item on the active page.
class TMaterialDefineForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TMaterialDefineForm(QWidget* owner = nullptr);

  MaterialDefinition& Definition() { return definition; }

  // "Add New Material", "Add Copy of Material", "Edit/Show Material",
  // "Delete Material".
  std::array<QRadioButton*, 4> RadioGroup1;
  QComboBox* MaterialComboBox;
  QTabWidget* PageControl1;
  // The Tag field and the parameter fields (by value index) of each page;
  // each edit's object name is its name on the form (edit_1Tag, edit_1E, …).
  std::array<QLineEdit*, kMaterialPageCount> TagEdits;
  std::array<std::vector<QLineEdit*>, kMaterialPageCount> FieldEdits;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void BitBtn1Click();

 private:
  QWidget* BuildPage(int page);
  // Moves the presenter's state into the controls.
  void ShowState();

  MaterialDefinition definition;
  int listVersion = -1;
  bool showing = false;
};
