#pragma once

#include <QString>
#include <vector>

#include "editing/ElementDataRows.h"

class QDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;

// The parts the three element viewers share: the identification frame with
// "Tag" and "ID Number" (and the line viewer's "Element Type"), the page
// control with the "Location" and "Assignments" grids, and the OK button.
struct ElementDataPages {
  QGroupBox* Identification = nullptr;
  QLineEdit* TagEdit = nullptr;
  QLineEdit* IdEdit = nullptr;
  QLineEdit* TypeEdit = nullptr;  // only with `withType`
  QTabWidget* Pages = nullptr;
  QTableWidget* StringGrid1 = nullptr;  // "Location"
  QTableWidget* StringGrid2 = nullptr;  // "Assignments"
  QPushButton* OkButton = nullptr;
  QVBoxLayout* Layout = nullptr;

  void Build(QDialog* dialog, bool withType);
  // Shows tag, number, type and both grids.
  void Show(const ElementData& data);
};

// Rows of two-column texts into a grid (titles in column 0).
void FillGrid(QTableWidget* grid, const std::vector<DataRow>& rows);
