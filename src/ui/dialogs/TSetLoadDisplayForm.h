#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class TMainForm;

// "Show Loads": picks the load case whose loads the views draw, with or
// without their values. Modeless and on top; closes after OK or Cancel.
class TSetLoadDisplayForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetLoadDisplayForm(TMainForm* mainForm);

  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;  // "Show Loading Values"
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void BitBtn1Click();

 private:
  TMainForm* mainForm_;
};
