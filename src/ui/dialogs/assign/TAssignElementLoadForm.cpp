/*
 * Edits one ElementLoadFields object through three tabbed pages and applies the load of one page
 * to the selected line elements. Typed text reaches fields at each keystroke, whereas radio
 * buttons and the current page are collected by TakeChoices just before they are needed;
 * ShowFields goes the other way and writes fields into the controls. FillControls needs the
 * selection to be set first. Each page's OK runs TakeChoices, its own Apply function and then
 * Finish, and a refused Apply leaves the dialog open with its input.
 */
#include "dialogs/assign/TAssignElementLoadForm.h"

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
#include "dialogs/assign/LoadCaseControls.h"
#include "app/TMainForm.h"
#include "dialogs/DialogDefaultButtons.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/RefusedField.h"
#include "editing/TypedFieldsAssignment.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "util/UserPort.h"

namespace {

// The position in this array is also the button id, which is stored in fields as the direction
// number: Local X is 0 and Gravity is 6. Reordering the names would change the meaning of the
// stored numbers.
const char* const kDirectionItems[7] = {"Local X", "Local Y", "Local Z", "Global X",
                                        "Global Y", "Global Z", "Gravity"};

// Builds a titled box of radio buttons whose ids count up from 0 in the order of items, and
// appends it to the layout. The value of checked must be one of those ids, since button() returns
// null for an unknown id and the result is used at once. The group belongs to the box and is freed
// with it.
QButtonGroup* RadioColumn(QWidget* parent, const QString& title, std::initializer_list<const char*> items,
                          int checked, QLayout* into) {
  auto* box = new QGroupBox(title, parent);
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  int id = 0;
  for (const char* text : items) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), box);
    group->addButton(radio, id++);
    column->addWidget(radio);
  }
  group->button(checked)->setChecked(true);
  into->addWidget(box);
  return group;
}

}  // namespace

// Appends the box to the layout the page already has, so the page's layout must be created before
// this call. Button 6, Gravity, starts out checked.
QButtonGroup* TAssignElementLoadForm::DirectionGroup(QWidget* page, const QString& title) {
  return RadioColumn(page, title, {kDirectionItems[0], kDirectionItems[1], kDirectionItems[2], kDirectionItems[3],
                                   kDirectionItems[4], kDirectionItems[5], kDirectionItems[6]},
                     6, page->layout());
}

TAssignElementLoadForm::TAssignElementLoadForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Element Loads"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Load Case"), this));
  ComboBox2 = new QComboBox(this);
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  top->addWidget(ComboBox2, 1);
  UnitLabel = new QLabel(this);
  top->addWidget(UnitLabel);
  layout->addLayout(top);
  // The ids Add 0, Replace 1 and Delete 2 are later cast to ElementLoadOption, so the order here
  // must match that enum. Replace is checked at the start.
  RadioGroup2 = RadioColumn(this, QStringLiteral("Options"), {"Add", "Replace", "Delete"}, 1, layout);

  PageControl1 = new QTabWidget(this);
  layout->addWidget(PageControl1);

  // "FEF"
  auto* fef = new QWidget(PageControl1);
  auto* fefLayout = new QVBoxLayout(fef);
  FEF_DIR_RadioGroup = RadioColumn(fef, QStringLiteral("Direction"), {"Local", "Global"}, 0, fefLayout);
  auto* ends = new QHBoxLayout;
  for (int end = 0; end < 2; ++end) {
    auto* box = new QGroupBox(end == 0 ? QStringLiteral("Node I") : QStringLiteral("Node J"), fef);
    auto* form = new QFormLayout(box);
    for (int k = 0; k < 6; ++k) {
      const int i = end * 6 + k;
      LabeledEdits[i] = new QLineEdit(box);
      form->addRow(QString::fromStdString(kElementLoadFixedEndForces[i].Label()), LabeledEdits[i]);
      BindField(LabeledEdits[i], kElementLoadFixedEndForces[i]);
      // textEdited fires for the user's typing but not for setText, so ShowFields can fill the
      // edits without each one writing back into fields. The lambda captures i by value because
      // the loop variable is gone when it runs.
      connect(LabeledEdits[i], &QLineEdit::textEdited, this,
              [this, i](const QString& text) { fields.fef[i].SetText(text.toStdString()); });
    }
    ends->addWidget(box);
  }
  fefLayout->addLayout(ends);
  fefLayout->addStretch();
  fefLayout->addLayout(OkCancelRow(this, BitBtn1, BitBtn2));
  PageControl1->addTab(fef, QStringLiteral("FEF"));

  // "Uniform Load"
  auto* uniform = new QWidget(PageControl1);
  auto* uniformLayout = new QVBoxLayout(uniform);
  UNIFORM_LOAD_RadioGroup = DirectionGroup(uniform, QStringLiteral("Direction"));
  auto* uniformForm = new QFormLayout;
  LabeledEdit13 = new QLineEdit(uniform);
  uniformForm->addRow(QStringLiteral("Load/Length"), LabeledEdit13);
  uniformLayout->addLayout(uniformForm);
  uniformLayout->addStretch();
  uniformLayout->addLayout(OkCancelRow(this, BitBtn3, BitBtn4));
  BindField(LabeledEdit13, kElementLoadPerLength);
  connect(LabeledEdit13, &QLineEdit::textEdited, this,
          [this](const QString& text) { fields.uniform.SetText(text.toStdString()); });
  PageControl1->addTab(uniform, QStringLiteral("Uniform Load"));

  // "Point Load"
  auto* point = new QWidget(PageControl1);
  auto* pointLayout = new QVBoxLayout(point);
  POINT_LOAD_RadioGroup = DirectionGroup(point, QStringLiteral("Direction"));
  auto* pointForm = new QFormLayout;
  // These starting texts send no textEdited signal, so they do not reach fields from here.
  // BitBtn7Click reads both edits itself for that reason.
  LabeledEdit14 = new QLineEdit(QStringLiteral("1"), point);
  LabeledEdit15 = new QLineEdit(QStringLiteral("0.5"), point);
  BitBtn7 = new QPushButton(QStringLiteral("+"), point);
  BitBtn8 = new QPushButton(QStringLiteral("-"), point);
  auto* loadRow = new QHBoxLayout;
  loadRow->addWidget(LabeledEdit14);
  loadRow->addWidget(BitBtn7);
  auto* positionRow = new QHBoxLayout;
  positionRow->addWidget(LabeledEdit15);
  positionRow->addWidget(BitBtn8);
  pointForm->addRow(QStringLiteral("Point load"), loadRow);
  pointForm->addRow(QStringLiteral("Relative Position From I node"), positionRow);
  // A listed load is read through the field it was typed in: refused by
  // its column ("the Load of row 2"), it sends the keyboard to that edit.
  BindField(LabeledEdit14, kElementLoadPointLoad);
  BindField(LabeledEdit15, kElementLoadPointPosition);
  pointLayout->addLayout(pointForm);
  ValueListEditor1 = new QTableWidget(0, 2, point);
  ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Load")});
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pointLayout->addWidget(ValueListEditor1);
  pointLayout->addLayout(OkCancelRow(this, BitBtn5, BitBtn6));
  connect(LabeledEdit14, &QLineEdit::textEdited, this,
          [this](const QString& text) { fields.pointLoad.SetText(text.toStdString()); });
  connect(LabeledEdit15, &QLineEdit::textEdited, this,
          [this](const QString& text) { fields.pointPosition.SetText(text.toStdString()); });
  PageControl1->addTab(point, QStringLiteral("Point Load"));
  PageControl1->setCurrentIndex(0);
  // Each page has its own OK: Enter presses the one of the page shown.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { DialogDefaultButtons::Apply(this); });

  // currentTextChanged also fires while a name is being typed into the editable box, so the lookup
  // runs for partial names as well as for listed ones.
  connect(ComboBox2, &QComboBox::currentTextChanged, this, &TAssignElementLoadForm::ComboBox2Change);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  for (QPushButton* cancel : {BitBtn2, BitBtn4, BitBtn6}) connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  connect(BitBtn7, &QPushButton::clicked, this, &TAssignElementLoadForm::BitBtn7Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TAssignElementLoadForm::BitBtn8Click);
  connect(ValueListEditor1, &QTableWidget::cellDoubleClicked, this, &TAssignElementLoadForm::ValueListEditor1DblClick);
}

// The caption changes to an element name only when exactly one element is selected; with none or
// several it keeps the general title.
void TAssignElementLoadForm::FillControls() {
  if (SelectedLineElements.size() == 1) setWindowTitle(NameText::Shown(SelectedLineElements.front()->Name()));
  ShowForceLengthUnit(UnitLabel);
  FillLoadCases();
}

void TAssignElementLoadForm::FillLoadCases() {
  FillLoadCaseBox(ComboBox2, ElementLoadCaseNames());
}

void TAssignElementLoadForm::ComboBox2Change() {
  // What the user chose so far stays unless a load of the case is shown.
  TakeChoices();
  // Looks up the case among the selected elements and puts what it finds into fields. TakeChoices
  // must come first, because ShowFields then sets every radio button and the page from fields and
  // would otherwise put back older choices. ShowFields leaves ComboBox2 alone, so this handler
  // does not trigger itself.
  ShowElementLoad(SelectedLineElements, NameText::Bytes(ComboBox2->currentText()), fields);
  ShowFields();
}

// Makes all the pages match fields, not just the one shown. The direction and frame numbers must
// be valid button ids, because the pointer from button() is used without a test.
void TAssignElementLoadForm::ShowFields() {
  for (int i = 0; i < 12; ++i) LabeledEdits[i]->setText(QString::fromStdString(fields.fef[i].Text()));
  LabeledEdit13->setText(QString::fromStdString(fields.uniform.Text()));
  LabeledEdit14->setText(QString::fromStdString(fields.pointLoad.Text()));
  LabeledEdit15->setText(QString::fromStdString(fields.pointPosition.Text()));
  FEF_DIR_RadioGroup->button(fields.fefFrame)->setChecked(true);
  UNIFORM_LOAD_RadioGroup->button(fields.uniformDirection)->setChecked(true);
  POINT_LOAD_RadioGroup->button(fields.pointDirection)->setChecked(true);
  // The page enum is cast to a tab index here and back again in TakeChoices, so its values must
  // follow the order in which the constructor adds the tabs: FEF 0, Uniform Load 1, Point Load 2.
  PageControl1->setCurrentIndex(static_cast<int>(fields.page));
  ShowPoints();
}

// Rebuilds the table from fields.points, with row r showing element r. That match lets the delete
// handlers use the table's current row as an index into the list, so every change to the list has
// to be followed by this call. setItem hands the new item to the table, which deletes the one it
// replaces.
void TAssignElementLoadForm::ShowPoints() {
  ValueListEditor1->setRowCount(static_cast<int>(fields.points.size()));
  for (int r = 0; r < static_cast<int>(fields.points.size()); ++r) {
    ValueListEditor1->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(fields.points[r].position.Text())));
    ValueListEditor1->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(fields.points[r].load.Text())));
  }
}

// Copies the choices that have no live connection to fields. Text is left out because the
// textEdited handlers already store it.
void TAssignElementLoadForm::TakeChoices() {
  fields.fefFrame = FEF_DIR_RadioGroup->checkedId();
  fields.uniformDirection = UNIFORM_LOAD_RadioGroup->checkedId();
  fields.pointDirection = POINT_LOAD_RadioGroup->checkedId();
  fields.page = static_cast<ElementLoadPage>(PageControl1->currentIndex());
}

// Makes the case just edited the displayed one for both element and nodal loads. The flags are
// pushed before RefreshViews so that the redraw uses them. Without a main window the dialog just
// closes, and the assigned load stays.
void TAssignElementLoadForm::Finish(const std::string& caseName) {
  if (MainForm) {
    MainForm->display.DisplayElementLoad = ElementDB::Instance()->SetDisplayedElementLoad(caseName);
    MainForm->display.DisplayNodalLoad = NodeDB::Instance()->PrepareLoadDisplay(caseName);
    MainForm->PushDisplayFlags();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
  close();
}

// Applies the fixed-end forces only; whatever was entered on the other two pages is not assigned.
// TakeChoices comes first so that the Local or Global choice is current in fields.
bool TAssignElementLoadForm::BitBtn1Click() {
  TakeChoices();
  const std::string caseName = NameText::Bytes(ComboBox2->currentText());
  if (!ApplyFixedEndForces(SelectedLineElements, caseName, static_cast<ElementLoadOption>(RadioGroup2->checkedId()),
                           fields))
    return false;
  Finish(caseName);
  return true;
}

bool TAssignElementLoadForm::BitBtn3Click() {
  TakeChoices();
  const std::string caseName = NameText::Bytes(ComboBox2->currentText());
  // Returning false before Finish keeps the selection, the displayed case and the dialog as they
  // were, so the user can correct the input and press OK again.
  if (!ApplyUniformLoad(SelectedLineElements, caseName, static_cast<ElementLoadOption>(RadioGroup2->checkedId()),
                        fields))
    return false;
  Finish(caseName);
  return true;
}

// Assigns the rows collected in fields.points as well as the chosen direction, both of which
// travel in fields.
bool TAssignElementLoadForm::BitBtn5Click() {
  TakeChoices();
  const std::string caseName = NameText::Bytes(ComboBox2->currentText());
  if (!ApplyPointLoads(SelectedLineElements, caseName, static_cast<ElementLoadOption>(RadioGroup2->checkedId()),
                       fields))
    return false;
  Finish(caseName);
  return true;
}

// Reads both edits again rather than relying on textEdited, so an untouched load of 1 at position
// 0.5 can be added as shown. The table is redrawn only when AddPointRow accepts the pair.
void TAssignElementLoadForm::BitBtn7Click() {
  fields.pointLoad.SetText(LabeledEdit14->text().toStdString());
  fields.pointPosition.SetText(LabeledEdit15->text().toStdString());
  if (fields.AddPointRow()) ShowPoints();
}

void TAssignElementLoadForm::BitBtn8Click() {
  fields.RemovePointRow(ValueListEditor1->currentRow());
  ShowPoints();
}

void TAssignElementLoadForm::ValueListEditor1DblClick() {
  const int row = ValueListEditor1->currentRow();
  // The row is checked here because the question below reads fields.points[row] directly;
  // currentRow() is -1 when no cell is current.
  if (row < 0 || row >= static_cast<int>(fields.points.size())) return;
  if (!UserPort::Current().Confirm("Delete the load at " + fields.points[row].position.Text() + "l.", "Please note!"))
    return;
  fields.RemovePointRow(row);
  ShowPoints();
}
