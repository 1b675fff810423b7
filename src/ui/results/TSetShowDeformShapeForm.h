#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class TMainForm;

// The dialog "Show Deform Shape": a step of the node histories and a scale,
// drawn still or played from the step after it. The reading, checking and
// drawing are the main window's result displays; the dialog moves the
// texts. Modeless, on top, freed when closed.
class TSetShowDeformShapeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetShowDeformShapeForm(TMainForm* mainForm);

  // Fills the fields from the result state and the main window.
  void Init();
  void TrackBar1Change();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel

  QSlider* TrackBar1;
  QLineEdit* LabeledEdit2;  // "Step"
  QLineEdit* LabeledEdit1;  // "Scale Factor"
  QCheckBox* CheckBox1;     // "Animation"
  QLineEdit* LabeledEdit3;  // "Time interval"
  QCheckBox* CheckBox2;     // "Record", disabled
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  TMainForm* mainForm_;
};
