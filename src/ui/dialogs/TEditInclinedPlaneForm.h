#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;
class TMainForm;

// Computes the coefficients a, b, c, d of the plane a x + b y + c z + d = 0
// through three typed points and shows a coordinate domain picked on the
// grid with six track bars. It stores nothing: "Delete", "Modify", "Solve"
// and the plane box, which have no effect, are shown disabled. Modeless, on
// top, freed when closed.
class TEditInclinedPlaneForm : public QDialog {
  Q_OBJECT

 public:
  explicit TEditInclinedPlaneForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  QComboBox* ComboBox1;
  QListWidget* ListBox1;  // the inclined planes' names
  QPushButton* DeleteButton;
  QPushButton* ModifyButton;
  // X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3.
  QLineEdit* PointEdits[9];
  QPushButton* Button1;  // "count"
  QPushButton* SolveButton;
  QLineEdit* AEdit;
  QLineEdit* BEdit;
  QLineEdit* CEdit;
  QLineEdit* DEdit;
  QTableWidget* DetailsGrid;
  // X min, X max, Y min, Y max, Z min, Z max.
  QSlider* DomainBars[6];
  QLineEdit* DomainEdits[6];
  QPushButton* CloseButton;

  // "count": the plane through the three points into a, b, c, d.
  bool Button1Click();
  // A domain track bar moved: `index` as in DomainBars.
  void DomainTrackBarChange(int index);
  void ListBox1DblClick();
};
