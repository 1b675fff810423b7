#pragma once

#include <QDialog>

class AREA;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Area Information": the read-only window of one load area: its tag, plan
// area, centroid, four corner nodes with their coordinates, and its load per
// load case, as they were when the window opened. Modeless, freed when
// closed.
class TAreaDataForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAreaDataForm(QWidget* parent = nullptr);

  QLineEdit* LabeledEdit1;     // "Tag"
  QTabWidget* PageControl1;    // "Location", "Loads"
  QTableWidget* StringGrid1;   // location: 20 labels and values
  QTableWidget* StringGrid3;   // loads per case
  QPushButton* BitBtn1;        // OK

  // Shows the AREA; the window opens on "Loads".
  void SetArea(AREA* area);
  void ShowLocation();
  void ShowLoads();

 private:
  AREA* area = nullptr;
};
