/*
 * Keeps a list of keyed values and the table showing it in step. Typed texts stay in the table
 * until TakeRows copies them into the list; AddValue and DeleteRow do this first, then change the
 * list and rebuild the table through ShowRows. The constructor leaves the table empty, so the
 * initial rows appear only after a ShowRows call.
 */
#include "dialogs/GridValueGroup.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/RefusedField.h"

GridValueGroup::GridValueGroup(const QString& title, const QString& keyTitle, const QString& editLabel,
                               GridValueList values, QWidget* parent)
    : QGroupBox(title, parent), list(std::move(values)) {
  Table = new QTableWidget(0, 2, this);
  Table->setHorizontalHeaderLabels({keyTitle, QStringLiteral("Value")});
  Table->verticalHeader()->setVisible(false);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  // A double-click deletes a row, so it does not start editing a value.
  Table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  ValueEdit = new QLineEdit(this);
  AddButton = new QToolButton(this);
  AddButton->setText(QStringLiteral("+"));
  AddButton->setToolTip(QStringLiteral("Add"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Table);
  auto* form = new QFormLayout;
  auto* row = new QHBoxLayout;
  row->addWidget(ValueEdit);
  row->addWidget(AddButton);
  form->addRow(editLabel, row);
  layout->addLayout(form);
  // A refusal names the edit by its label and a row by its key ("the value
  // of X3"): the keyboard goes back there.
  NameField(ValueEdit, {editLabel});
  NameTableRows(Table, QStringLiteral("value of %1"), 0, 1);

  connect(AddButton, &QToolButton::clicked, this, &GridValueGroup::AddValue);
  // Nothing is deleted here; the signal's receiver has to call DeleteRow.
  connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { emit RowDoubleClicked(r); });
}

void GridValueGroup::ShowRows() {
  Table->setRowCount(static_cast<int>(list.rows.size()));
  for (int r = 0; r < Table->rowCount(); ++r) {
    const GridValueList::Row& row = list.rows[static_cast<std::size_t>(r)];
    auto* key = new QTableWidgetItem(QString::fromStdString(row.key));
    // TakeRows copies back column 1 alone, so an edited key would be lost at the next ShowRows.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    Table->setItem(r, 0, key);
    Table->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.value)));
  }
}

void GridValueGroup::TakeRows() {
  // Rows are matched by position, up to the shorter side: with 3 table rows and 2 list rows, only
  // rows 0 and 1 are copied.
  for (int r = 0; r < Table->rowCount() && r < static_cast<int>(list.rows.size()); ++r) {
    const QTableWidgetItem* value = Table->item(r, 1);
    list.rows[static_cast<std::size_t>(r)].value = value ? value->text().toStdString() : std::string();
  }
}

void GridValueGroup::AddValue() {
  // Without this, ShowRows would overwrite freshly typed values with the list's older texts.
  TakeRows();
  if (list.Add(ValueEdit->text().toStdString())) ShowRows();
}

bool GridValueGroup::DeleteRow(int row) {
  TakeRows();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (row < 0 || !list.Delete(static_cast<std::size_t>(row))) return false;
  ShowRows();
  return true;
}
