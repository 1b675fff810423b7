#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class TMainForm;

// Shows the tolerances in pixels of the plane view's current scale and lets
// the user set other pixel counts. Modeless, on top, freed when closed.
class TSetToleranceForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetToleranceForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  QLineEdit* ColumnBeamEdit;
  QLineEdit* LayerEdit;
  QLineEdit* DuplicateEdit;
  QLineEdit* SnapEdit;
  QLineEdit* PointEdit;
  QLabel* ScaleLabel;

  // OK: converts the fields in order and stores each at once; stops with
  // "Error!" at the first that does not convert. A number that gives a
  // tolerance beyond a float's range is refused by its field's name before
  // any field is stored. True when all were stored and the dialog closed.
  bool BitBtn1Click();

 private:
  void FormCreate();
};
