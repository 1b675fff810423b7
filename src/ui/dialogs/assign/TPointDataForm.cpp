/*
 * Displays the data of one node in tabbed tables that cannot be edited. The constructor builds the
 * pages, writes the fixed labels and runs FillControls once to set the empty state; the base class
 * runs it again whenever the node changes. FillControls resets the restraint page, copies the
 * node's texts into the controls, then leaves the springs and loads to ShowSprings and ShowLoads.
 * The load table alone also follows later input, through the load case box.
 */
#include "dialogs/assign/TPointDataForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/assign/RestraintGroups.h"
#include "editing/ObjectDataRows.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

// Column 0 is for labels and column 1 for values. The headers are hidden, and the last column
// stretches so that the values take up the remaining width.
QTableWidget* NewGrid(int rows, QWidget* parent) {
  auto* grid = new QTableWidget(rows, 2, parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setColumnWidth(0, 150);
  return grid;
}

// The table owns its items and deletes the one it replaces, so a cell can be set again on each
// refill.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  grid->setItem(row, column, new QTableWidgetItem(NameText::Shown(text)));
}

// Labels go down column 0 from row 0, so the list must not be longer than the grid's row count.
void SetLabels(QTableWidget* grid, std::initializer_list<const char*> labels) {
  int row = 0;
  for (const char* label : labels) SetCell(grid, row++, 0, label);
}

// A page with one titled group; the group's layout is returned.
QVBoxLayout* Page(QTabWidget* pages, const QString& tab, const QString& group) {
  // The page starts without a parent; addTab hands it to the tab widget, which then owns it and
  // the group inside.
  auto* page = new QWidget;
  auto* box = new QGroupBox(group, page);
  (new QVBoxLayout(page))->addWidget(box);
  pages->addTab(page, tab);
  return new QVBoxLayout(box);
}

}  // namespace

TPointDataForm::TPointDataForm(QWidget* parent) : TBaseNodeAssignmentForm(parent) {
  // Adds the tool window type to the flags set by the base constructor, so the stay-on-top hint
  // remains.
  setWindowFlag(Qt::Tool, true);
  setWindowTitle(QStringLiteral("NodeDataForm"));
  auto* ident = new QGroupBox(QStringLiteral("Identification"), this);
  LabeledEdit1 = new QLineEdit(ident);
  LabeledEdit2 = new QLineEdit(ident);
  LabeledEdit1->setReadOnly(true);
  LabeledEdit2->setReadOnly(true);
  auto* identRow = new QFormLayout(ident);
  identRow->addRow(QStringLiteral("Tag"), LabeledEdit1);
  identRow->addRow(QStringLiteral("ID Number"), LabeledEdit2);

  auto* info = new QGroupBox(QStringLiteral("Information"), this);
  PageControl1 = new QTabWidget(info);
  (new QVBoxLayout(info))->addWidget(PageControl1);

  StringGrid1 = NewGrid(3, info);
  Page(PageControl1, QStringLiteral("Location"), QStringLiteral("Location"))->addWidget(StringGrid1);

  auto* restraintPage = new QWidget;
  // The helper object is local and only builds the controls. Its pointers are copied into the
  // members because later code reaches the controls through them.
  RestraintGroups groups;
  groups.Build(restraintPage);
  DOF = groups.DOF;
  RadioGroups = groups.RadioGroups;
  RadioButtons = groups.RadioButtons;
  ComboBoxes = groups.ComboBoxes;
  (new QVBoxLayout(restraintPage))->addWidget(DOF);
  PageControl1->addTab(restraintPage, QStringLiteral("Restraint"));
  // The user may look but not change.
  DOF->setEnabled(false);

  QVBoxLayout* loadPage = Page(PageControl1, QStringLiteral("Load"), QStringLiteral("Nodal Loads"));
  ComboBox2 = new QComboBox;
  // The user may also type a case name, and the table follows each change of the text; NoInsert
  // keeps typed names out of the list.
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  auto* caseRow = new QHBoxLayout;
  caseRow->addWidget(new QLabel(QStringLiteral("Load Case")));
  caseRow->addWidget(ComboBox2, 1);
  // The label and the combo box were created without a parent; joining the group's layout gives
  // them one.
  loadPage->addLayout(caseRow);
  StringGrid2 = NewGrid(6, info);
  loadPage->addWidget(StringGrid2);

  StringGrid3 = NewGrid(6, info);
  Page(PageControl1, QStringLiteral("Mass"), QStringLiteral("Lumped Masses"))->addWidget(StringGrid3);
  StringGrid4 = NewGrid(6, info);
  StringGrid4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Page(PageControl1, QStringLiteral("Linear Spring"), QStringLiteral("Linear Spring"))->addWidget(StringGrid4);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ident);
  layout->addWidget(info, 1);
  layout->addLayout(okRow);
  resize(560, 460);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  connect(ComboBox2, &QComboBox::currentTextChanged, this, &TPointDataForm::ComboBox2Change);

  // FormCreate: the fixed labels, the empty state, the page "Location".
  SetLabels(StringGrid1, {"X", "Y", "Z"});
  SetLabels(StringGrid2, {"Force in X direction", "Force in Y direction", "Force in Z direction",
                          "Moment about X axis", "Moment about Y axis", "Moment about Z axis"});
  SetLabels(StringGrid3, {"UX", "UY", "UZ", "RX", "RY", "RZ"});
  // Must follow the creation of all the controls, since it writes to them. No node is set yet, so
  // this call only resets the restraint page.
  FillControls();
  PageControl1->setCurrentIndex(0);
}

void TPointDataForm::ResetRestraintPage() {
  for (int dof = 0; dof < 6; ++dof) {
    ComboBoxes[dof]->clear();
    // Button 0 is the state without a restraint entry from a node; the colour and the combo box
    // are then brought into line by the click handler.
    RadioButtons[dof]->button(0)->setChecked(true);
    RadioGroupClick(dof);
  }
}

void TPointDataForm::FillControls() {
  // The reset comes before the null test, so links and choices of a previous node do not stay on
  // the restraint page.
  ResetRestraintPage();
  if (!currentNode) return;
  const NodeDataRows rows = NodeDataOf(*currentNode, *nodeDB);
  setWindowTitle(QStringLiteral("Node : ") + NameText::Shown(currentNode->Name()));
  LabeledEdit1->setText(NameText::Shown(rows.tag));
  LabeledEdit2->setText(NameText::Shown(rows.idNumber));
  for (int i = 0; i < 3; ++i) SetCell(StringGrid1, i, 1, rows.location[static_cast<std::size_t>(i)]);
  for (int dof = 0; dof < 6; ++dof) {
    // The kind doubles as the button id and must be one the group knows, as button() returns null
    // for any other.
    RadioButtons[dof]->button(rows.restraint.kinds[dof])->setChecked(true);
    ComboBoxes[dof]->setEditText(NameText::Shown(rows.restraint.links[dof]));
    // Setting a radio button from code emits no click signal, so the reaction is called by hand,
    // after the choice it depends on.
    RadioGroupClick(dof);
  }
  for (int i = 0; i < 6; ++i) SetCell(StringGrid3, i, 1, rows.masses[static_cast<std::size_t>(i)]);
  ShowSprings();
  ShowLoads();
}

void TPointDataForm::RadioGroupClick(int dof) { SetGroupColour(dof); }

void TPointDataForm::SetGroupColour(int dof) {
  // Enables the combo box for "Identical to"; "Restrained" shows maroon.
  RestraintGroups{DOF, RadioGroups, RadioButtons, ComboBoxes}.React(dof, QColor(128, 0, 0));
}

void TPointDataForm::ShowSprings() {
  if (!currentNode) return;
  const NodeDataRows rows = NodeDataOf(*currentNode, *nodeDB);
  // The number of springs varies from node to node; setting the row count first drops surplus rows
  // and makes room for new ones, because setItem needs an existing row.
  StringGrid4->setRowCount(static_cast<int>(rows.springs.size()));
  for (int row = 0; row < StringGrid4->rowCount(); ++row) {
    SetCell(StringGrid4, row, 0, rows.springs[static_cast<std::size_t>(row)].first);
    SetCell(StringGrid4, row, 1, rows.springs[static_cast<std::size_t>(row)].second);
  }
}

void TPointDataForm::ShowLoads() {
  // Held until the function returns, so neither the refill nor the new index emits
  // currentTextChanged. That is why ComboBox2Change is called directly at the end.
  const QSignalBlocker quiet(ComboBox2);
  ComboBox2->clear();
  if (!currentNode) return;
  for (const auto& entry : currentNode->nodalLoads) ComboBox2->addItem(NameText::Shown(entry.first));
  // The last case in name order is shown.
  ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
  ComboBox2Change();
}

void TPointDataForm::ComboBox2Change() {
  if (!currentNode) return;
  // The displayed name is turned back into stored bytes before the lookup, the reverse of the
  // NameText::Shown call that filled the box.
  const auto texts = NodeLoadTexts(*currentNode, NameText::Bytes(ComboBox2->currentText()));
  for (int i = 0; i < 6; ++i) SetCell(StringGrid2, i, 1, texts[static_cast<std::size_t>(i)]);
}
