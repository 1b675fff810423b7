#pragma once

#include <array>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/PEPDefinition.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Define Panel Element Properties": adds, copies, edits and deletes the
// property sets of panel elements. OK runs the item chosen under "Click to:"
// and always ends by emptying the main window's selection and redrawing the
// views.
class TDefinePEPForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TDefinePEPForm(QWidget* owner = nullptr);

  PEPDefinition& Definition() { return definition; }

  std::array<QRadioButton*, 4> FunctionRadioGroup;
  QComboBox* PEP_ComboBox;  // List
  QLineEdit* Edit_Tag;
  QComboBox* Mat_ComboBox;
  QLineEdit* Thickness_Edit;
  QPushButton* ColorPanel;
  QPushButton* BitBtn3;  // OK
  QPushButton* BitBtn1;  // Cancel

  void FillPropertyList();
  void ColorPanelClick();
  void BitBtn3Click();

 private:
  PEPDefinition::Action CurrentAction() const;
  void ShowFields();

  PEPDefinition definition;
};
