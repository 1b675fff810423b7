#pragma once

#include <array>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/REZDefinition.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Define Rigid End Zone": adds, edits and deletes rigid end zones and
// deletes at once every zone no element uses. OK runs the item chosen under
// "Click to :"; only Edit refreshes the views.
class TDefineREZForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TDefineREZForm(QWidget* owner = nullptr);

  REZDefinition& Definition() { return definition; }

  // "Add", "Edit", "Delete", "Delete Redundant REZs".
  std::array<QRadioButton*, 4> RadioGroup1;
  QComboBox* ComboBox1;  // List
  QLineEdit* LabeledEdit7;  // Tag
  // Xi, Yi, Zi, Xj, Yj, Zj.
  std::array<QLineEdit*, 6> OffsetEdits;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FillList();
  void BitBtn1Click();

 private:
  void ShowFields();

  REZDefinition definition;
};
