#pragma once

#include <array>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/JEPDefinition.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Define Joint Element Properties": adds, copies, edits and deletes the
// property sets of joint elements. OK runs the item chosen under "Click to:"
// and always ends by emptying the main window's selection and redrawing the
// views.
class TDefineJEPForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TDefineJEPForm(QWidget* owner = nullptr);

  JEPDefinition& Definition() { return definition; }

  std::array<QRadioButton*, 4> FunctionRadioGroup;
  QComboBox* JEP_ComboBox;  // List
  QLineEdit* Edit_Tag;
  std::array<QRadioButton*, 2> ElementType;  // "Joint", "6-dof Joint"
  QPushButton* ColorPanel;
  QGroupBox* JOINT_GroupBox;
  QGroupBox* SIX_DOF_JOINT_GroupBox;
  QGroupBox* Node_K_GroupBox;
  QComboBox* DOF_ComboBox;
  // Mat_ComboBox, then DX_MAT_ComboBox ... RZ_MAT_ComboBox.
  std::array<QComboBox*, JEPDefinition::kMaterialBoxCount> MaterialBoxes;
  // Ki_Edit, LabeledEdit_POS_X/Y/Z, LabeledEdit_C1..C6, LabeledEdit_exp1..exp6.
  std::array<QLineEdit*, JEPDefinition::kFieldCount> Fields;
  QPushButton* BitBtn3;  // OK
  QPushButton* BitBtn1;  // Cancel

  void FillPropertyList();
  void ColorPanelClick();
  void BitBtn3Click();

 private:
  JEPDefinition::Action CurrentAction() const;
  void ShowFields();

  JEPDefinition definition;
};
