#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TMainForm;

// The dialog "Show Mode Shape": a mode of the mode-shape file and an
// amplitude, drawn still or swinging between plus and minus it. Each
// number box has an up-down beside it that steps its position by 1 within
// its range and writes it into the box. Modeless, on top, freed when
// closed.
class TSetShowModeShapeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetShowModeShapeForm(TMainForm* mainForm);

  void Init();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel

  // An up-down's range and position.
  struct UpDown {
    int min = 0, max = 100, position = 0;
  };
  // Steps up-down `which` (1 or 2) by `delta` and writes it into its box.
  void StepUpDown(int which, int delta);

  QLineEdit* LabeledEdit1;  // "N-th Mode"
  QLineEdit* LabeledEdit2;  // "Scale Factor"
  QCheckBox* CheckBox1;     // "Animation"
  QLineEdit* LabeledEdit3;  // "Time Interval"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  UpDown UpDown1, UpDown2;

 private:
  TMainForm* mainForm_;
};
