/*
 * Shows the output settings as a dialog of three tabs and carries text and ticks between its
 * widgets and pages_, which holds the working state and decides what is accepted. The constructor
 * builds the tabs, wires the signals and fills the node boxes; the settings themselves appear once
 * LoadSettings runs. Add and Remove change pages_ at once and redraw their list on success, while
 * the intervals are read from their fields only on SaveSettings or OK. Text becomes bytes through
 * S on the way into pages_ and is mapped back by Q on the way out.
 */
#include "analysis/TOutputSettingForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"

namespace {

// The interval edits in the dialog's order.
constexpr QLineEdit* TOutputSettingForm::*kIntervalEdits[OutputSettingPages::kIntervalCount] = {
    &TOutputSettingForm::Edit_NodeIntv, &TOutputSettingForm::Edit_ElemIntv, &TOutputSettingForm::Edit_EvlpIntv,
    &TOutputSettingForm::Edit_EGPIntv, &TOutputSettingForm::Edit_FGPIntv};

// The code boxes in the order of OutputSettingPages::CodeBox.
constexpr QCheckBox* TOutputSettingForm::*kCodeBoxes[OutputSettingPages::kCodeBoxCount] = {
    &TOutputSettingForm::CheckBox1, &TOutputSettingForm::CheckBox2, &TOutputSettingForm::CheckBox3,
    &TOutputSettingForm::CheckBox4};

// Names as the file has them (numbers are ASCII, unchanged by the mapping).
QString Q(const std::string& s) { return NameText::Shown(s); }
// The way back from Q: widget text is turned into bytes before pages_ sees it.
std::string S(const QString& s) { return NameText::Bytes(s); }

// An editable box whose typed text never enters its list. A long shared
// list is neither measured for the box's width nor laid out item by item.
QComboBox* NodeBox(QStringListModel* names) {
  auto* box = new QComboBox;
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(12);
  if (auto* view = qobject_cast<QListView*>(box->view())) view->setUniformItemSizes(true);
  // Without a model the box keeps its own private list, which the caller fills. With one, the box
  // only refers to it, so several boxes can share the same names.
  if (names) {
    box->setModel(names);
    box->setCurrentIndex(-1);
  }
  return box;
}

QPushButton* PictureButton(QStyle::StandardPixmap picture, const QString& hint) {
  auto* button = new QPushButton;
  button->setIcon(QApplication::style()->standardIcon(picture));
  button->setToolTip(hint);
  return button;
}

}  // namespace

// The form owns nodeNames_ as a child object, and the node boxes on pages 2 and 3 point to that
// one list. The Build functions must run before the connections below, because they create the
// buttons, lists and check boxes being connected.
TOutputSettingForm::TOutputSettingForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      pages_(NodeDB::Instance(), OutputSettings::Instance()),
      nodeNames_(new QStringListModel(this)) {
  // close() therefore also ends the object's life: a pointer kept elsewhere must not be used once
  // the dialog has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Output Setting"));

  PageControl1 = new QTabWidget;
  // Every page caption shown whole: the dialog is as wide as its tabs.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  PageControl1->addTab(BuildIntervalPage(), QStringLiteral("1.Interval Setting Command"));
  PageControl1->addTab(BuildAbsolutePage(), QStringLiteral("2.Nodal Abs. Response"));
  PageControl1->addTab(BuildRelativePage(), QStringLiteral("3.Nodal Rel.Response"));

  BitBtn1 = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
  BitBtn2 =
      new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);

  // Installing the layout makes the tabs and buttons descendants of the dialog. The findChildren
  // loop below depends on that and would miss them if it ran earlier.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  // A fixed border: the dialog keeps the size of its contents.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Enter in a field does not press a button: OK only by its own click.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TOutputSettingForm::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TOutputSettingForm::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TOutputSettingForm::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TOutputSettingForm::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TOutputSettingForm::BitBtn6Click);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TOutputSettingForm::ListBox1DblClick);
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TOutputSettingForm::StringGrid1DblClick);
  // Each pairing must agree with the position of the box in kCodeBoxes, since the click handler
  // stores the ticks by position and then names the clicked box by its enum value.
  ConnectCodeBox(CheckBox1, OutputSettingPages::kNodeAbsDisp);
  ConnectCodeBox(CheckBox2, OutputSettingPages::kNodeDispRecord);
  ConnectCodeBox(CheckBox3, OutputSettingPages::kElement);
  ConnectCodeBox(CheckBox4, OutputSettingPages::kElementRecord);
  // Last, because it selects a tab and resets boxes that must already exist.
  FormCreate();
}

QWidget* TOutputSettingForm::BuildIntervalPage() {
  Edit_NodeIntv = new QLineEdit;
  Edit_ElemIntv = new QLineEdit;
  Edit_EvlpIntv = new QLineEdit;
  Edit_EGPIntv = new QLineEdit;
  Edit_FGPIntv = new QLineEdit;
  auto* intervals = new QGroupBox(QStringLiteral("Interval Setting"));
  auto* form = new QFormLayout(intervals);
  form->addRow(QStringLiteral("NodeIntv"), Edit_NodeIntv);
  form->addRow(QStringLiteral("ElemIntv"), Edit_ElemIntv);
  form->addRow(QStringLiteral("EvlpIntv"), Edit_EvlpIntv);
  form->addRow(QStringLiteral("E_GPIntv"), Edit_EGPIntv);
  form->addRow(QStringLiteral("F_GPIntv"), Edit_FGPIntv);

  CheckBox1 = new QCheckBox(QStringLiteral(".NodeAbsDisp"));
  CheckBox2 = new QCheckBox(QStringLiteral(".NodeDispRecord"));
  auto* nodeCode = new QGroupBox(QStringLiteral("Node code"));
  auto* nodeLayout = new QVBoxLayout(nodeCode);
  nodeLayout->addWidget(CheckBox1);
  nodeLayout->addWidget(CheckBox2);
  // Files the solver always writes: shown for reference, not chosen.
  for (const char* file : {".NodeVelRecord", ".NodeRelDisp", ".NodeRelVel", ".NodeRelAcc"})
    nodeLayout->addWidget(new QLabel(QString::fromLatin1(file)));

  CheckBox3 = new QCheckBox(QStringLiteral(".Element"));
  CheckBox4 = new QCheckBox(QStringLiteral(".ElementRecord"));
  auto* elemCode = new QGroupBox(QStringLiteral("Elem code"));
  auto* elemLayout = new QVBoxLayout(elemCode);
  elemLayout->addWidget(CheckBox3);
  elemLayout->addWidget(CheckBox4);
  elemLayout->addStretch();

  CheckBox5 = new QCheckBox(QStringLiteral("Enabled"));

  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Spans two rows, so the intervals stand beside both code groups, with the Enabled box below in
  // row 2.
  grid->addWidget(intervals, 0, 0, 2, 1);
  grid->addWidget(nodeCode, 0, 1);
  grid->addWidget(elemCode, 1, 1);
  grid->addWidget(CheckBox5, 2, 0);
  return page;
}

QWidget* TOutputSettingForm::BuildAbsolutePage() {
  ComboBox1 = NodeBox(nodeNames_);
  BitBtn3 = PictureButton(QStyle::SP_ArrowRight, QStringLiteral("Add"));
  BitBtn4 = PictureButton(QStyle::SP_ArrowLeft, QStringLiteral("Remove"));
  ListBox1 = new QListWidget;
  ListBox1->setUniformItemSizes(true);
  CheckBox6 = new QCheckBox(QStringLiteral("Enabled"));

  auto* left = new QVBoxLayout;
  left->addWidget(ComboBox1);
  left->addWidget(BitBtn3);
  left->addWidget(BitBtn4);
  left->addStretch();
  left->addWidget(CheckBox6);
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addWidget(ListBox1);
  return page;
}

QWidget* TOutputSettingForm::BuildRelativePage() {
  // The directions need a list of their own: addItems on a box sharing nodeNames_ would put them
  // among the node names.
  ComboBox2 = NodeBox(nullptr);
  ComboBox2->addItems({"UX", "UY", "UZ", "RX", "RY", "RZ"});
  // Adding items to an empty box selects the first one; -1 leaves the direction blank until the
  // user picks it.
  ComboBox2->setCurrentIndex(-1);
  ComboBox3 = NodeBox(nodeNames_);
  ComboBox4 = NodeBox(nodeNames_);
  BitBtn5 = PictureButton(QStyle::SP_ArrowDown, QStringLiteral("Add"));
  BitBtn6 = PictureButton(QStyle::SP_ArrowUp, QStringLiteral("Remove"));
  StringGrid1 = new QTableWidget(1, 3);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Direction"), QStringLiteral("First node"),
                                          QStringLiteral("Second node")});
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Cells are read-only, so a double click opens no editor and can serve to copy the row into the
  // boxes above.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  CheckBox7 = new QCheckBox(QStringLiteral("Enabled"));

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(ComboBox2);
  boxes->addWidget(ComboBox3);
  boxes->addWidget(ComboBox4);
  auto* pageButtons = new QHBoxLayout;
  pageButtons->addWidget(BitBtn5);
  pageButtons->addWidget(BitBtn6);
  pageButtons->addStretch();
  pageButtons->addWidget(CheckBox7);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(boxes);
  layout->addLayout(pageButtons);
  layout->addWidget(StringGrid1);
  return page;
}

void TOutputSettingForm::ConnectCodeBox(QCheckBox* box, OutputSettingPages::CodeBox which) {
  // Uses clicked, which setChecked does not emit, so neither the correction at the end of this
  // handler nor ShowPage1 triggers it again. The signal arrives after the box has changed, so the
  // ticks copied here already include the new state.
  connect(box, &QCheckBox::clicked, this, [this, box, which](bool checked) {
    for (int i = 0; i < OutputSettingPages::kCodeBoxCount; ++i)
      pages_.codeBoxes[i] = (this->*kCodeBoxes[i])->isChecked();
    // The answer from pages_ is what the box finally shows: if ClickCodeBox returns false for a
    // box just ticked, the tick disappears again.
    box->setChecked(pages_.ClickCodeBox(which, checked));
  });
}

void TOutputSettingForm::FormCreate() {
  PageControl1->setCurrentIndex(0);
  QStringList names;
  const std::vector<std::string> sorted = pages_.NodeBoxNames();
  names.reserve(static_cast<qsizetype>(sorted.size()));
  for (const std::string& name : sorted) names.push_back(Q(name));
  // One call replaces the whole list, and the three node boxes see the new names through the
  // shared model.
  nodeNames_->setStringList(names);
  // Must follow the fill, because replacing the list can change a box's current entry. The boxes
  // start empty, with no node preselected.
  for (QComboBox* box : {ComboBox1, ComboBox3, ComboBox4}) box->setCurrentIndex(-1);
}

// --- loading and storing ----------------------------------------------------------

void TOutputSettingForm::LoadSettings() {
  // pages_ has to load first, since the Show functions only copy from it. All three tabs are
  // overwritten, including text typed but not yet taken.
  pages_.LoadSettings();
  ShowPage1();
  ShowAbsList();
  ShowRelList();
}

// Refreshes page 2 alone; what the user has typed on page 1 stays as it is.
void TOutputSettingForm::LoadAbsList() {
  pages_.LoadAbsList();
  ShowAbsList();
}

void TOutputSettingForm::LoadRelList() {
  pages_.LoadRelList();
  ShowRelList();
}

bool TOutputSettingForm::SaveSettings() {
  // pages_ saves its own copy, so the fields of page 1 must be taken first or recent typing would
  // be left out.
  TakePage1();
  return pages_.SaveSettings();
}

void TOutputSettingForm::TakePage1() {
  // Intervals travel as plain text, with no number check at this point. The index ties field to
  // value through the table: i = 2 reads Edit_EvlpIntv into pages_.intervals[2]. ShowPage1 uses
  // the same tables in the other direction, so both stay in step when the order changes.
  for (int i = 0; i < OutputSettingPages::kIntervalCount; ++i) pages_.intervals[i] = S((this->*kIntervalEdits[i])->text());
  for (int i = 0; i < OutputSettingPages::kCodeBoxCount; ++i) pages_.codeBoxes[i] = (this->*kCodeBoxes[i])->isChecked();
  pages_.outputEnabled = CheckBox5->isChecked();
}

void TOutputSettingForm::ShowPage1() {
  for (int i = 0; i < OutputSettingPages::kIntervalCount; ++i) (this->*kIntervalEdits[i])->setText(Q(pages_.intervals[i]));
  for (int i = 0; i < OutputSettingPages::kCodeBoxCount; ++i) (this->*kCodeBoxes[i])->setChecked(pages_.codeBoxes[i]);
  CheckBox5->setChecked(pages_.outputEnabled);
}

void TOutputSettingForm::ShowAbsList() {
  CheckBox6->setChecked(pages_.absEnabled);
  QStringList names;
  names.reserve(static_cast<qsizetype>(pages_.absNames.size()));
  for (const std::string& name : pages_.absNames) names.push_back(Q(name));
  // The list is rebuilt from scratch, which also drops its current item.
  ListBox1->clear();
  ListBox1->addItems(names);
}

void TOutputSettingForm::ShowRelList() {
  CheckBox7->setChecked(pages_.relEnabled);
  // Removes the old cells but keeps the header labels. The row count then follows the grid, so an
  // empty grid leaves no rows, and two pairs give rows 0 and 1 with six cells.
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(pages_.grid.size()));
  int row = 0;
  for (const OutputSettingPages::GridRow& r : pages_.grid) {
    // The table takes ownership of each item and deletes it when the cell is cleared or replaced.
    StringGrid1->setItem(row, 0, new QTableWidgetItem(Q(r.direction)));
    StringGrid1->setItem(row, 1, new QTableWidgetItem(Q(r.first)));
    StringGrid1->setItem(row, 2, new QTableWidgetItem(Q(r.second)));
    ++row;
  }
}

bool TOutputSettingForm::IsRelPairListed() const {
  // Asks about the texts now in the three boxes, typed or picked, in the order direction, first
  // node, second node.
  return pages_.IsRelPairListed(S(ComboBox2->currentText()), S(ComboBox3->currentText()),
                                S(ComboBox4->currentText()));
}

// --- page 2 ---------------------------------------------------------------------

void TOutputSettingForm::BitBtn3Click() {
  // The box is editable, so the text may be a name that is not in its list; pages_ decides whether
  // to take it. On refusal the list is not redrawn and keeps its selection.
  if (pages_.AddAbsNode(S(ComboBox1->currentText()))) ShowAbsList();
}

void TOutputSettingForm::BitBtn4Click() {
  // Removes the name standing in the box, not the row selected in the list. Double-clicking a row
  // first brings its name into the box.
  if (pages_.RemoveAbsNode(S(ComboBox1->currentText()))) ShowAbsList();
}

void TOutputSettingForm::ListBox1DblClick() {
  // Changes only the edit text, not the box's current index. That is enough, because Add and
  // Remove read currentText, which for an editable box is the edit text.
  if (QListWidgetItem* item = ListBox1->currentItem()) ComboBox1->setEditText(item->text());
}

// --- page 3 ---------------------------------------------------------------------

void TOutputSettingForm::BitBtn5Click() {
  if (pages_.AddRelPair(S(ComboBox2->currentText()), S(ComboBox3->currentText()), S(ComboBox4->currentText())))
    ShowRelList();
}

void TOutputSettingForm::BitBtn6Click() {
  // As on page 2, the pair to remove comes from the boxes rather than from the selected row.
  if (pages_.RemoveRelPair(S(ComboBox2->currentText()), S(ComboBox3->currentText()), S(ComboBox4->currentText())))
    ShowRelList();
}

void TOutputSettingForm::StringGrid1DblClick() {
  const int row = StringGrid1->currentRow();
  // A row of -1 means the table has no current cell, so there is nothing to copy.
  if (row < 0) return;
  // Same order as the columns filled by ShowRelList: direction, first node, second node.
  QComboBox* boxes[] = {ComboBox2, ComboBox3, ComboBox4};
  for (int column = 0; column < 3; ++column) {
    const QTableWidgetItem* cell = StringGrid1->item(row, column);
    // item() returns null for a cell that was never set; its box is then emptied rather than left
    // with an old value.
    boxes[column]->setEditText(cell ? cell->text() : QString());
  }
}

// --- OK and Cancel ----------------------------------------------------------------

bool TOutputSettingForm::BitBtn1Click() {
  // Gathers what is still only in the widgets: page 1 and the two Enabled ticks. The node list and
  // the pairs need no gathering, as Add and Remove already worked on pages_.
  TakePage1();
  pages_.absEnabled = CheckBox6->isChecked();
  pages_.relEnabled = CheckBox7->isChecked();
  // On refusal the dialog stays open with the entries intact, and the caller gets false.
  if (!pages_.Ok()) return false;
  // Deletion on close is deferred to the event loop, so the return below still runs in a live
  // object.
  close();
  return true;
}

// Leaves without taking the widgets or calling pages_.Ok().
void TOutputSettingForm::BitBtn2Click() { close(); }
