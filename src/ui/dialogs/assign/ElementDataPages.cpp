/*
 * Builds and fills the widgets that show one element's data read-only. Build must run before Show,
 * which writes through the pointers Build stores. Show puts the identification texts into the line
 * edits and passes the two row lists to FillGrid, which replaces what a grid held. The widgets
 * belong to the dialog through Qt's parent chain, so the struct frees nothing.
 */
#include "dialogs/assign/ElementDataPages.h"
#include "app/NameText.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget* Grid(QWidget* parent) {
  auto* grid = new QTableWidget(0, 2, parent);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setColumnWidth(0, 200);
  grid->setColumnWidth(1, 200);
  return grid;
}

QLineEdit* ReadOnly(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

void ElementDataPages::Build(QDialog* dialog, bool withType) {
  Layout = new QVBoxLayout(dialog);
  Identification = new QGroupBox(QStringLiteral("Identification"), dialog);
  auto* form = new QFormLayout(Identification);
  TagEdit = ReadOnly(Identification);
  IdEdit = ReadOnly(Identification);
  form->addRow(QStringLiteral("Tag"), TagEdit);
  form->addRow(QStringLiteral("ID Number"), IdEdit);
  // Without the type line TypeEdit stays null, which is what Show tests before writing to it.
  if (withType) {
    TypeEdit = ReadOnly(Identification);
    form->addRow(QStringLiteral("Element Type"), TypeEdit);
  }
  Layout->addWidget(Identification);
  Pages = new QTabWidget(dialog);
  StringGrid1 = Grid(Pages);
  StringGrid2 = Grid(Pages);
  Pages->addTab(StringGrid1, QStringLiteral("Location"));
  Pages->addTab(StringGrid2, QStringLiteral("Assignments"));
  // The stretch of 1 gives the pages the extra height when the dialog grows.
  Layout->addWidget(Pages, 1);
  OkButton = new QPushButton(QStringLiteral("OK"), dialog);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(OkButton);
  Layout->addLayout(row);
  QObject::connect(OkButton, &QPushButton::clicked, dialog, &QDialog::close);
  dialog->resize(480, 520);
}

void ElementDataPages::Show(const ElementData& data) {
  TagEdit->setText(NameText::Shown(data.tag));
  IdEdit->setText(NameText::Shown(data.idNumber));
  if (TypeEdit) TypeEdit->setText(NameText::Shown(data.elementType));
  // An empty caption keeps the title the frame already has.
  if (!data.frameCaption.empty()) Identification->setTitle(NameText::Shown(data.frameCaption));
  FillGrid(StringGrid1, data.location);
  FillGrid(StringGrid2, data.assignments);
  // A width of 0 or less leaves the columns as they are: 200 pixels each after Build.
  if (data.columnWidth > 0)
    for (int c = 0; c < 2; ++c) StringGrid2->setColumnWidth(c, data.columnWidth);
  Pages->setCurrentIndex(0);
}

void FillGrid(QTableWidget* grid, const std::vector<DataRow>& rows) {
  // The row count comes first, because setItem ignores a cell outside the grid. Fewer rows than
  // before drop the surplus ones, and setItem takes ownership of each new item and deletes the one
  // it replaces.
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    grid->setItem(r, 0, new QTableWidgetItem(NameText::Shown(rows[r].title)));
    grid->setItem(r, 1, new QTableWidgetItem(NameText::Shown(rows[r].value)));
  }
}
