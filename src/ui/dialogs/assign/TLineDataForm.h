#pragma once

#include "dialogs/assign/ElementDataPages.h"
#include "dialogs/assign/TBaseElementAssignmentForm.h"

class QButtonGroup;
class QComboBox;

// The stored data of one line element (Truss, BeamColumn, damper): its
// identification, end nodes, assignments and, for trusses and
// beam-columns, the fixed-end forces of its load in a chosen case. Read
// only; a snapshot taken when the element is set.
class TLineDataForm : public TBaseElementAssignmentForm {
  Q_OBJECT

 public:
  explicit TLineDataForm(QWidget* parent = nullptr);

  ElementDataPages pages;
  QComboBox* ComboBox2;  // "Load Case"
  QLineEdit* FEF_TYPE_LabeledEdit;
  QButtonGroup* FEF_DIR_RadioGroup;
  QTableWidget* StringGrid3;

  void FillControls() override;
  void ComboBox2Change();
};
