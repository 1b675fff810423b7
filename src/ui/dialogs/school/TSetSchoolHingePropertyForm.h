#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The choices of a school-building run: which members get hinge properties
// and the force group of the lateral-capacity output. Nothing in the model
// reads them; OK and Cancel just close. Modeless, fixed size, centred,
// freed when closed.
class TSetSchoolHingePropertyForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetSchoolHingePropertyForm(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QCheckBox* ColumnCheckBox;
  QCheckBox* BeamCheckBox;
  QLabel* Label1;
  QCheckBox* BeamShearCheckBox;
  QLabel* Label2;
  QCheckBox* BrickWallCheckBox;
  QCheckBox* ShearWallCheckBox;
  QGroupBox* GroupBox2;
  QLabel* Label3;
  QComboBox* ForceGroupComboBox;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // Shows the window centred on the screen.
  void ShowCentred();
};
