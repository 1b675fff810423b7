#pragma once

#include <array>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/VelocityDepDefinition.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Define Velocity-dependent element properties": adds, copies, edits and
// deletes the property sets of damper elements. OK runs the item chosen
// under "Click to:" and always ends by redrawing the views. The "defined
// by" radios choose what OK reads and which tab is shown; the model box
// chooses the picture.
class TDEFINE_VELOCITY_DEP_ELEMENT_FORM : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TDEFINE_VELOCITY_DEP_ELEMENT_FORM(QWidget* owner = nullptr);

  VelocityDepDefinition& Definition() { return definition; }

  std::array<QRadioButton*, 4> FunctionRadioGroup;
  QComboBox* VDP_ComboBox;  // List
  QLineEdit* Edit_Tag;
  QComboBox* ModelTypeComboBox;
  std::array<QRadioButton*, 2> Spring_RadioGroup;   // "Section", "Stiffness"
  QTabWidget* Spring_PageControl;
  QComboBox* SectionComboBox;
  std::array<QRadioButton*, 2> Damping_RadioGroup;  // "Damper", "Bilinear Damper"
  QTabWidget* Damping_PageControl;
  // Edit_Stiffness, LabeledEdit_Damping_cof, LabeledEdit_Damping_exp,
  // LabeledEdit_BD_Fr, LabeledEdit_BD_C1, LabeledEdit_BD_C2.
  std::array<QLineEdit*, VelocityDepDefinition::kFieldCount> Fields;
  QPushButton* ColorPanel;
  QGroupBox* PropertyGroup;
  QLabel* K_DamperModelImage;
  QLabel* M_DamperModelImage;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FunctionRadioGroupClick();
  void Spring_RadioGroupClick();
  void Damping_RadioGroupClick();
  void ShowModelPicture();
  void ColorPanelClick();
  void BitBtn1Click();

  // The two model pictures, drawn: spring K and dashpot C side by side
  // (Kelvin) or one after the other (Maxwell).
  static QPixmap ModelPicture(bool kelvin);

 private:
  VelocityDepDefinition::Action CurrentAction() const;
  // Puts the presenter's texts and choices into the controls.
  void ShowFields();

  VelocityDepDefinition definition;
};
