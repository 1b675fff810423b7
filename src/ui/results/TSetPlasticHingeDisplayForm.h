#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class TMainForm;

// The dialog "Show Plastic Hinges": a step of the element histories, a
// standard size with its option, a hinge state and, when the node
// histories have as many steps, the deformed shape under the hinges; drawn
// still or played from the step. Modeless, on top, freed when closed.
class TSetPlasticHingeDisplayForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetPlasticHingeDisplayForm(TMainForm* mainForm);

  void Init();
  void TrackBar1Change();
  void TrackBar2Change();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel

  // The chosen option (0 to 2) and state (0 to 4).
  int Option() const;
  int State() const;
  void SetOption(int option);
  void SetState(int state);

  QSlider* TrackBar1;
  QSlider* TrackBar2;        // 0 to 200, beyond the client area
  QLineEdit* LabeledEdit2;   // "Step"
  QLineEdit* LabeledEdit3;   // "Standard Size"
  QButtonGroup* PH_DisplayRadioGroup;
  QCheckBox* CheckBox1;      // "Show Deformed Shape"
  QLineEdit* LabeledEdit1;   // "Scale Factor"
  QButtonGroup* RadioGroup1;  // "State"
  QCheckBox* CheckBox2;      // "Animation"
  QLineEdit* LabeledEdit4;   // "Time Interval"
  QCheckBox* CheckBox3;      // "Record", disabled
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  TMainForm* mainForm_;
  QWidget* scaleRow_;
};
