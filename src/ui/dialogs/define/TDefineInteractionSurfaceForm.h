#pragma once

#include <array>

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/InteractionSurfaceDefinition.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Define Interaction Surface": adds, edits and deletes the steel and
// reinforced-concrete interaction surfaces. OK runs the item chosen under
// "Click to:" at once, without a confirmation; the views are not redrawn.
class TDefineInteractionSurfaceForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  explicit TDefineInteractionSurfaceForm(QWidget* owner = nullptr);

  InteractionSurfaceDefinition& Definition() { return definition; }

  std::array<QRadioButton*, 3> RadioGroup1;       // "Add", "Edit", "Delete"
  std::array<QRadioButton*, 2> ISTypeRadioGroup;  // "Steel", "RC"
  QComboBox* ComboBox1;                           // List
  QTableWidget* ValueListEditor1;                 // "Parament", "Value"
  QPushButton* BitBtn1;                           // OK
  QPushButton* BitBtn2;                           // Cancel

  void ISTypeRadioGroupClick();
  void BitBtn1Click();

 private:
  InteractionSurfaceDefinition::Action CurrentAction() const;
  // Puts the presenter's keys, values, Type and List into the controls.
  void ShowValues();

  InteractionSurfaceDefinition definition;
};
