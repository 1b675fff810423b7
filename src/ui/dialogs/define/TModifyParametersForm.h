#pragma once

#include <QDialog>
#include <array>

#include "editing/ModifyParametersDefinition.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class SectionFlyweight;

// "Analysis Property Modification Factors": the eight properties of one
// frame section with its eight modification factors, or the registry's
// default factors when no section is given. The section dialog opens it
// from its "Property" buttons. A modeless tool window that stays on top,
// opens centred on the main window, is freed when closed and closes when
// the model is reset.
class TModifyParametersForm : public QDialog {
  Q_OBJECT

 public:
  explicit TModifyParametersForm(QWidget* owner = nullptr);

  // The dialog edits `section` (not owned) from now on and shows it.
  void SetSection(SectionFlyweight* section);
  // Fills the edits; without a section the "Section Properties" group is
  // disabled and empty.
  void ShowParameters();

  ModifyParametersDefinition& Definition() { return definition; }

  QGroupBox* PropertiesGroup;  // "Section Properties"
  QGroupBox* FactorsGroup;     // "Property Modifiers"
  QLineEdit* Edit1_Area;
  QLineEdit* Edit1_Iz;
  QLineEdit* Edit1_Iy;
  QLineEdit* Edit1_J;
  QLineEdit* Edit1_Sz;
  QLineEdit* Edit1_Sy;
  QLineEdit* Edit1_Avy;
  QLineEdit* Edit1_Avz;
  QLineEdit* LabeledEdit_F_Area;
  QLineEdit* LabeledEdit_F_Iz;
  QLineEdit* LabeledEdit_F_Iy;
  QLineEdit* LabeledEdit_F_J;
  QLineEdit* LabeledEdit_F_Sz;
  QLineEdit* LabeledEdit_F_Sy;
  QLineEdit* LabeledEdit_F_Avy;
  QLineEdit* LabeledEdit_F_Avz;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QPushButton* BitBtn3;  // Defaults

  // The property and factor edits in the order Area, Iz, Iy, J, Sz, Sy,
  // Avy, Avz.
  std::array<QLineEdit*, ModifyParametersDefinition::kCount> PropertyEdits() const;
  std::array<QLineEdit*, ModifyParametersDefinition::kCount> FactorEdits() const;

  void BitBtn1Click();
  void BitBtn3Click();

  // Shows the dialog centred on the main window (on the screen when there
  // is none), modeless.
  void ShowCentred();

 private:
  // Puts the presenter's texts into the edits.
  void FillEdits();

  ModifyParametersDefinition definition;
};
