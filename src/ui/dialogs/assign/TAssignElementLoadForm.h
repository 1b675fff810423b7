#pragma once

#include <array>

#include "dialogs/assign/TBaseElementAssignmentForm.h"
#include "editing/ElementLoadAssignment.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

// "Assign Element Loads": adds, replaces or deletes the load of one static
// load case on every selected line element: twelve fixed-end forces, a
// uniform load or a list of point loads, each page with its own OK. After
// an OK the views show the loads of that case.
class TAssignElementLoadForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TAssignElementLoadForm(QWidget* parent = nullptr);

  QComboBox* ComboBox2;        // "Load Case"
  QButtonGroup* RadioGroup2;   // "Options": Add, Replace, Delete
  QTabWidget* PageControl1;    // "FEF", "Uniform Load", "Point Load"
  QButtonGroup* FEF_DIR_RadioGroup;
  std::array<QLineEdit*, 12> LabeledEdits{};  // LabeledEdit1 … LabeledEdit12
  QButtonGroup* UNIFORM_LOAD_RadioGroup;
  QLineEdit* LabeledEdit13;  // "Load/Length"
  QButtonGroup* POINT_LOAD_RadioGroup;
  QLineEdit* LabeledEdit14;  // "Point load"
  QLineEdit* LabeledEdit15;  // "Relative Position From I node"
  QTableWidget* ValueListEditor1;  // "Position", "Load"
  QLabel* UnitLabel;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8;

  // One element: captioned with its name; the unit pair shown and the
  // cases listed.
  void FillControls() override;
  void FillLoadCases();
  void ComboBox2Change();
  bool BitBtn1Click();  // fixed-end forces
  bool BitBtn3Click();  // uniform load
  bool BitBtn5Click();  // point loads
  void BitBtn7Click();  // adds a point-load row
  void BitBtn8Click();  // removes the current row
  void ValueListEditor1DblClick();

 private:
  QButtonGroup* DirectionGroup(QWidget* page, const QString& title);
  void ShowFields();
  void ShowPoints();
  void TakeChoices();
  // The display update after an OK that went through.
  void Finish(const std::string& caseName);
  ElementLoadFields fields;
};
