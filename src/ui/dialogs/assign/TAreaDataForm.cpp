/*
 * Shows one area's name, location and loads in a read-only window. The constructor builds empty
 * grids, and SetArea then stores the pointer and refills both pages through ShowLocation and
 * ShowLoads. Each of these asks AreaDataOf for fresh rows and copes with a null area. The area is
 * only pointed to, so it must outlive its use here.
 */
#include "dialogs/assign/TAreaDataForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/ModelessDialog.h"
#include "editing/ObjectDataRows.h"
#include "model/AREA.h"

namespace {

QTableWidget* NewGrid(QWidget* parent) {
  auto* grid = new QTableWidget(0, 2, parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  grid->setItem(row, column, new QTableWidgetItem(NameText::Shown(text)));
}

// A page holding one titled group with the grid.
QWidget* GridPage(const QString& group, QTableWidget*& grid) {
  // The page starts without a parent; addTab in the constructor gives it to the tab widget, which
  // then owns it. The grid goes back through the reference, so the member is set once the call
  // returns.
  auto* page = new QWidget;
  auto* box = new QGroupBox(group, page);
  grid = NewGrid(box);
  (new QVBoxLayout(box))->addWidget(grid);
  (new QVBoxLayout(page))->addWidget(box);
  return page;
}

}  // namespace

TAreaDataForm::TAreaDataForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
  SetUpModelessDialog(this, QStringLiteral("Area Information"));
  auto* ident = new QGroupBox(QStringLiteral("Identification"), this);
  LabeledEdit1 = new QLineEdit(ident);
  LabeledEdit1->setReadOnly(true);
  (new QFormLayout(ident))->addRow(QStringLiteral("Tag"), LabeledEdit1);
  auto* info = new QGroupBox(QStringLiteral("Information"), this);
  PageControl1 = new QTabWidget(info);
  PageControl1->addTab(GridPage(QStringLiteral("Location"), StringGrid1), QStringLiteral("Location"));
  PageControl1->addTab(GridPage(QStringLiteral("Uniform Loads"), StringGrid3), QStringLiteral("Loads"));
  // This has to follow the GridPage calls, which create the grid. Column 0 gets a fixed width and
  // the last column stretches over the rest.
  StringGrid1->setColumnWidth(0, 150);
  (new QVBoxLayout(info))->addWidget(PageControl1);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ident);
  layout->addWidget(info, 1);
  layout->addLayout(okRow);
  resize(360, 520);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

void TAreaDataForm::SetArea(AREA* shown) {
  area = shown;
  if (area) LabeledEdit1->setText(NameText::Shown(area->name));
  ShowLocation();
  ShowLoads();
  // Index 1 is "Loads", so that page is in front each time an area is set.
  PageControl1->setCurrentIndex(1);
}

void TAreaDataForm::ShowLocation() {
  StringGrid1->setRowCount(20);
  const auto& labels = AreaLocationLabels();
  // Rows 0 to 19 are read from the labels here and from the location values below, so both need at
  // least 20 entries. Without an area only the titles are written.
  for (int row = 0; row < 20; ++row) SetCell(StringGrid1, row, 0, labels[static_cast<std::size_t>(row)]);
  if (!area) return;
  setWindowTitle(QStringLiteral("Area : ") + NameText::Shown(area->name));
  LabeledEdit1->setText(NameText::Shown(area->name));
  const AreaDataRows rows = AreaDataOf(*area);
  for (int row = 0; row < 20; ++row) SetCell(StringGrid1, row, 1, rows.location[static_cast<std::size_t>(row)]);
}

void TAreaDataForm::ShowLoads() {
  // clearContents removes the cells but keeps the row count, so the count is set separately: one
  // blank row without an area, otherwise one per load entry.
  StringGrid3->clearContents();
  if (!area) {
    StringGrid3->setRowCount(1);
    return;
  }
  const AreaDataRows rows = AreaDataOf(*area);
  StringGrid3->setRowCount(static_cast<int>(rows.loads.size()));
  for (int row = 0; row < StringGrid3->rowCount(); ++row) {
    SetCell(StringGrid3, row, 0, rows.loads[static_cast<std::size_t>(row)].first);
    SetCell(StringGrid3, row, 1, rows.loads[static_cast<std::size_t>(row)].second);
  }
  // The header row stands out as the fixed row of the grid.
  if (rows.loadHeader)
    for (int column = 0; column < 2; ++column) {
      // Row 0 must have been filled by the loop above, because item() returns null for a cell that
      // was never set. A true loadHeader therefore has to come with at least one entry in loads.
      QTableWidgetItem* cell = StringGrid3->item(0, column);
      // font() returns a copy, so the bold version takes effect only through setFont.
      QFont bold = cell->font();
      bold.setBold(true);
      cell->setFont(bold);
      cell->setBackground(palette().button());
    }
}
