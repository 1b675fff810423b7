/*
 * Builds the non-modal dialog that defines analysis cases and their queue, and keeps its widgets
 * in step with pages_, which holds the state and carries out the actions. Most handlers go through
 * Run: Take copies the widgets into pages_, one action changes pages_, and ShowAll writes the
 * result back to the widgets. The flag showing_ is set while the code itself fills widgets, so
 * that the title and tag handlers don't mistake this for typing. Title and geometric option bypass
 * that round trip and have their own show methods.
 */
#include "analysis/TAnalysisSettingForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/RefusedField.h"
#include "dialogs/StandardBoxes.h"
#include "files/ModelSession.h"

namespace {

using Pages = AnalysisSettingPages;

// Names as the file has them (numbers are ASCII, unchanged by the mapping).
QString Q(const std::string& s) { return NameText::Shown(s); }
// The way back from Q; text read from a widget passes through here before it reaches pages_.
std::string S(const QString& s) { return NameText::Bytes(s); }

QStringList ToQStrings(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& s : items) list.append(Q(s));
  return list;
}

// Runs `filter` on every change of the field, also on changes the dialog
// makes, and puts back what it keeps.
void FilterWhileTyping(QLineEdit* edit, std::string (*filter)(const std::string&)) {
  // setText fires textChanged again, so the handler runs a second time and stops once the filter
  // changes nothing: "a b" becomes "ab", and "ab" comes back unchanged. The filter must therefore
  // settle, or this would not end. The field is also the context object, so the connection ends
  // with it.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, filter](const QString& text) {
    const QString kept = Q(filter(S(text)));
    if (kept != text) edit->setText(kept);
  });
}

// Leaves an equal text alone because QLineEdit::setText moves the cursor to the end and clears the
// undo history, which would disturb a field on every ShowAll.
void SetText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != Q(text)) edit->setText(Q(text));
}

// Does for a combo box what SetText does for a field. It changes the edit text and not the chosen
// row, so a text that is not in the list can be shown too; the box has to be editable.
void SetBoxText(QComboBox* box, const std::string& text) {
  if (box->currentText() != Q(text)) box->setEditText(Q(text));
}

// Makes a box that accepts free text. NoInsert keeps a typed text out of the list when Enter is
// pressed, and the size policy keeps the width independent of the items, so long names can't
// stretch the fixed-size dialog.
QComboBox* EditableBox() {
  auto* box = new QComboBox;
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(10);
  // Equal row heights spare the view from measuring each item, which counts for a list as long as
  // the node names.
  if (auto* view = qobject_cast<QListView*>(box->view())) view->setUniformItemSizes(true);
  return box;
}

QLineEdit* Field(QFormLayout* form, const QString& label) {
  auto* edit = new QLineEdit;
  form->addRow(label, edit);
  return edit;
}

// Refilling drops the current row; a caller that wants a row selected has to set it again
// afterwards.
void ShowList(QListWidget* list, const std::vector<std::string>& items) {
  list->clear();
  list->addItems(ToQStrings(items));
}

}  // namespace

// Builds the widgets, fills the choice lists, then connects the signals and shows pages_ for the
// first time. mainForm may be null: pages_ then gets no area load mode, and the places that use
// MainForm test it.
TAnalysisSettingForm::TAnalysisSettingForm(TMainForm* mainForm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      MainForm(mainForm),
      pages_(mainForm ? &mainForm->session.areaLoadMode : nullptr),
      nodeNames_(new QStringListModel(this)) {
  // Closing deletes the dialog, so it must be created with new, and a pointer to it is dead after
  // the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Set Analysis Options"));

  // The queue and the OK mode at the left.
  RadioGroup2 = new QGroupBox(QStringLiteral("Click to:"));
  modeButtons = new QButtonGroup(this);
  auto* modeLayout = new QVBoxLayout(RadioGroup2);
  int id = 0;
  // The position in this list is the mode number, 0 to 3, passed to SetMode and looked up again
  // from pages_.mode. Moving a text changes what its button does.
  for (const char* text : {"Add New Analysis", "Add Copy of Analysis", "Edit/Show Analysis", "Delete Analysis"}) {
    auto* button = new QRadioButton(QString::fromLatin1(text));
    modeButtons->addButton(button, id++);
    modeLayout->addWidget(button);
  }
  modeButtons->button(0)->setChecked(true);
  BitBtn1 = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
  BitBtn2 =
      new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"));

  auto* queueGroup = new QGroupBox(QStringLiteral("Analysis Queue"));
  CheckListBox1 = new QListWidget;
  SpeedButton_UP = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_ArrowUp), QString());
  SpeedButton_Dwn = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_ArrowDown), QString());
  Button1 = new QPushButton(QStringLiteral("Enable All"));
  Button2 = new QPushButton(QStringLiteral("Disable All"));
  AnaComboBox = EditableBox();
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(SpeedButton_UP);
  arrows->addWidget(SpeedButton_Dwn);
  arrows->addStretch();
  auto* queueRow = new QHBoxLayout;
  queueRow->addWidget(CheckListBox1);
  queueRow->addLayout(arrows);
  auto* allRow = new QHBoxLayout;
  allRow->addWidget(Button1);
  allRow->addWidget(Button2);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(new QLabel(QStringLiteral("List")));
  listRow->addWidget(AnaComboBox, 1);
  auto* queueLayout = new QVBoxLayout(queueGroup);
  queueLayout->addLayout(queueRow);
  queueLayout->addLayout(allRow);
  queueLayout->addLayout(listRow);

  auto* okRow = new QHBoxLayout;
  okRow->addWidget(BitBtn1);
  okRow->addWidget(BitBtn2);
  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup2);
  left->addLayout(okRow);
  left->addWidget(queueGroup, 1);

  // Title, code, combination and the pages at the right.
  auto* titleGroup = new QGroupBox(QStringLiteral("Analysis Title"));
  Edit1 = new QLineEdit;
  (new QVBoxLayout(titleGroup))->addWidget(Edit1);
  RadioGroup1 = new QGroupBox(QStringLiteral("Geometric Nonlinear Effect"));
  codeButtons = new QButtonGroup(this);
  auto* codeLayout = new QVBoxLayout(RadioGroup1);
  // Counting starts again for the second group: its ids 0 to 2 are the codes given to
  // SetGeometricNL and read back from the session's geometricNL.
  id = 0;
  for (const char* text :
       {"Without Geometric Matrix", "Consider only after every Analysis", "Update before each analysis step"}) {
    auto* button = new QRadioButton(QString::fromLatin1(text));
    codeButtons->addButton(button, id++);
    codeLayout->addWidget(button);
  }
  combinationGroup = new QGroupBox(QStringLiteral("Load Combination (Static Load)"));
  // A placeholder until ShowAll puts in the combination label of pages_.
  Label5 = new QLabel(QStringLiteral("?"));
  Label5->setStyleSheet(QStringLiteral("color: red"));
  Label5->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(combinationGroup))->addWidget(Label5);

  PageControl1 = new QTabWidget;
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  // The tabs must be added in the order of the page numbers, since ShowAll uses the page number as
  // the tab index and Take stores the tab index as the active page. The build calls also create
  // the boxes filled further down.
  PageControl1->addTab(BuildModalPage(), QStringLiteral("1.Modal"));
  PageControl1->addTab(BuildGravityPage(), QStringLiteral("2.Nonlinear Static"));
  PageControl1->addTab(BuildDynamicPage(), QStringLiteral("3.Nonlinear Dynamic"));
  PageControl1->addTab(BuildLoadControlPage(), QStringLiteral("4.Load Control"));
  PageControl1->addTab(BuildDispControlPage(), QStringLiteral("5.Disp. Control"));
  auto* caseGroup = new QGroupBox(QStringLiteral("Define Analysis Case"));
  (new QVBoxLayout(caseGroup))->addWidget(PageControl1);

  auto* topRight = new QHBoxLayout;
  auto* titleAndCode = new QVBoxLayout;
  titleAndCode->addWidget(titleGroup);
  titleAndCode->addWidget(RadioGroup1);
  topRight->addLayout(titleAndCode);
  topRight->addWidget(combinationGroup, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(topRight);
  right->addWidget(caseGroup, 1);

  // The queue column keeps a fixed width; the pages take the rest.
  auto* leftColumn = new QWidget;
  leftColumn->setLayout(left);
  left->setContentsMargins(0, 0, 0, 0);
  leftColumn->setFixedWidth(200);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(leftColumn);
  layout->addLayout(right, 1);
  // Comes before the move because rect() must already have the final size. Its centre is then
  // (427, 339); on an available area of 1920 by 1040 at the origin, whose centre is (959, 519),
  // the dialog's corner goes to (532, 180).
  setFixedSize(855, 680);
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // In a dialog, Enter in a field would otherwise click an auto-default button. This has to follow
  // the layout calls, as they make the buttons descendants of the dialog and findChildren sees
  // only those.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

  // Opening: the boxes the pages filled, the controls of Edit/Show off.
  nodeNames_->setStringList(ToQStrings(pages_.dispControl.nodeList));
  ComboBox5->setModel(nodeNames_);
  // Giving a box a model can select its first row, so the choice is cleared; otherwise a node
  // nobody chose would appear.
  ComboBox5->setCurrentIndex(-1);
  for (int page : {Pages::kGravity, Pages::kLoadControl, Pages::kDispControl})
    combos_[page].box->addItems(ToQStrings(pages_.CombinationOf(page).caseList));
  // Connected after the boxes are filled, so filling them sets off no handler.
  Connect();
  // Shows without a Take before it: the widgets are still empty, and reading them would overwrite
  // the starting values in pages_.
  ShowAll();
}

// Creates the fields of the modal page. Take and ShowAll list the same widgets one by one, so a
// new field must be added in all three places, or its value is lost or never shown.
QWidget* TAnalysisSettingForm::BuildModalPage() {
  auto* group = new QGroupBox(QStringLiteral("Define Modal Analysis"));
  auto* form = new QFormLayout(group);
  LabeledEdit17 = Field(form, QStringLiteral("Tag"));
  LabeledEdit1 = Field(form, QStringLiteral("Modes"));
  LabeledEdit2 = Field(form, QStringLiteral("ID_M1"));
  LabeledEdit3 = Field(form, QStringLiteral("ID_M2"));
  LabeledEdit4 = Field(form, QStringLiteral("C1"));
  LabeledEdit5 = Field(form, QStringLiteral("C2"));
  CheckBox3 = new QCheckBox(QStringLiteral("Enabled"));
  form->addRow(CheckBox3);
  auto* page = new QWidget;
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Builds the load combination block shared by three pages and hands its widgets back through w.
// The caller passes its own entry of combos_, which is where Connect, Take and ShowAll find them.
QWidget* TAnalysisSettingForm::BuildCombination(int page, CombinationWidgets& w) {
  auto* group = new QGroupBox(QStringLiteral("Define Load Combination"));
  w.box = EditableBox();
  w.factor = new QLineEdit;
  w.names = new QListWidget;
  w.factors = new QListWidget;
  w.add = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_ArrowRight), QString());
  w.remove = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogDiscardButton), QString());
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Load Case")), 0, 0);
  grid->addWidget(w.box, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Scale Factor")), 2, 0);
  grid->addWidget(w.factor, 3, 0);
  // Refused by this name, the field takes the keyboard back.
  NameField(w.factor, {QStringLiteral("Scale Factor")});
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(w.add);
  buttons->addWidget(w.remove);
  // The buttons span the four rows of labels and inputs; the two lists span five.
  grid->addLayout(buttons, 0, 1, 4, 1);
  grid->addWidget(w.names, 0, 2, 5, 1);
  grid->addWidget(w.factors, 0, 3, 5, 1);
  // Row 4 holds nothing on the left and takes the spare height, so the inputs stay together at the
  // top while the lists grow.
  grid->setRowStretch(4, 1);
  (void)page;
  return group;
}

// Has no numbers of its own beside the combination: a tag, the combination block and the enabled
// box are all that pages_.gravity gets.
QWidget* TAnalysisSettingForm::BuildGravityPage() {
  auto* group = new QGroupBox(QStringLiteral("Define Nonlinear Static Analysis"));
  auto* form = new QFormLayout;
  LabeledEdit20 = Field(form, QStringLiteral("Tag"));
  CheckBox4 = new QCheckBox(QStringLiteral("Enabled"));
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(form);
  layout->addWidget(BuildCombination(Pages::kGravity, combos_[Pages::kGravity]));
  layout->addWidget(CheckBox4);
  // Second names for the widgets in combos_, valid only once BuildCombination has filled the
  // entry. They point to the same objects, so replacing a widget means changing both.
  ComboBox1 = combos_[Pages::kGravity].box;
  LabeledEdit19 = combos_[Pages::kGravity].factor;
  ListBox2 = combos_[Pages::kGravity].names;
  ListBox3 = combos_[Pages::kGravity].factors;
  BitBtn5 = combos_[Pages::kGravity].add;
  BitBtn6 = combos_[Pages::kGravity].remove;
  auto* page = new QWidget;
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Laid out like the nonlinear static page, with a step count added. The combination lives in the
// kLoadControl entry of combos_, so the three pages never share a widget.
QWidget* TAnalysisSettingForm::BuildLoadControlPage() {
  auto* group = new QGroupBox(QStringLiteral("Define Load Control Analysis"));
  auto* form = new QFormLayout;
  LabeledEdit22 = Field(form, QStringLiteral("Tag"));
  LabeledEdit23 = Field(form, QStringLiteral("Load Steps"));
  CheckBox6 = new QCheckBox(QStringLiteral("Enabled"));
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(form);
  layout->addWidget(BuildCombination(Pages::kLoadControl, combos_[Pages::kLoadControl]));
  layout->addWidget(CheckBox6);
  ComboBox2 = combos_[Pages::kLoadControl].box;
  LabeledEdit21 = combos_[Pages::kLoadControl].factor;
  ListBox4 = combos_[Pages::kLoadControl].names;
  ListBox5 = combos_[Pages::kLoadControl].factors;
  BitBtn8 = combos_[Pages::kLoadControl].add;
  BitBtn9 = combos_[Pages::kLoadControl].remove;
  auto* page = new QWidget;
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Adds a monitored node and direction to the combination block. The node box stays empty here; the
// constructor gives it the node list through nodeNames_.
QWidget* TAnalysisSettingForm::BuildDispControlPage() {
  auto* group = new QGroupBox(QStringLiteral("Define Disp. Control Analysis"));
  auto* form = new QFormLayout;
  LabeledEdit25 = Field(form, QStringLiteral("Tag"));
  LabeledEdit26 = Field(form, QStringLiteral("Total Disp."));
  LabeledEdit27 = Field(form, QStringLiteral("Steps"));
  auto* monitor = new QGroupBox(QStringLiteral("Monitor"));
  auto* monitorForm = new QFormLayout(monitor);
  ComboBox5 = EditableBox();
  ComboBox4 = EditableBox();
  // Take reads this box as text, not as a row number, so these spellings are what reaches pages_,
  // and other typed text gets there as well.
  ComboBox4->addItems({"UX", "UY", "UZ", "RX", "RY", "RZ"});
  monitorForm->addRow(QStringLiteral("Node"), ComboBox5);
  monitorForm->addRow(QStringLiteral("DOF"), ComboBox4);
  auto* top = new QHBoxLayout;
  top->addLayout(form);
  top->addWidget(monitor);
  CheckBox7 = new QCheckBox(QStringLiteral("Enabled"));
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(top);
  layout->addWidget(BuildCombination(Pages::kDispControl, combos_[Pages::kDispControl]));
  layout->addWidget(CheckBox7);
  ComboBox3 = combos_[Pages::kDispControl].box;
  LabeledEdit24 = combos_[Pages::kDispControl].factor;
  ListBox6 = combos_[Pages::kDispControl].names;
  ListBox7 = combos_[Pages::kDispControl].factors;
  BitBtn11 = combos_[Pages::kDispControl].add;
  BitBtn12 = combos_[Pages::kDispControl].remove;
  auto* page = new QWidget;
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Builds the largest page: three ground motion records side by side, then step, method and damping
// fields. The index d means X, Y, Z throughout and is also the index into pages_.dynamic.records.
QWidget* TAnalysisSettingForm::BuildDynamicPage() {
  auto* group = new QGroupBox(QStringLiteral("Define Nonlinear Dynamic Analysis"));
  auto* layout = new QVBoxLayout(group);
  auto* tagForm = new QFormLayout;
  LabeledEdit18 = Field(tagForm, QStringLiteral("Tag"));
  layout->addLayout(tagForm);
  // One column per direction, the row labels shared at the left, so that
  // each field gets a third of the page's width.
  auto* motion = new QGroupBox(QStringLiteral("Ground Acceleration Record"));
  auto* motions = new QGridLayout(motion);
  const char* directions[3] = {"XGndMot", "YGndMot", "ZGndMot"};
  const char* facNames[3] = {"XFac", "YFac", "ZFac"};
  motions->addWidget(new QLabel(QStringLiteral("File Name")), 1, 0);
  motions->addWidget(new QLabel(QStringLiteral("Time Factor")), 2, 0);
  motions->addWidget(new QLabel(QStringLiteral("Magnitude Factor")), 3, 0);
  for (int d = 0; d < 3; ++d) {
    // Column 0 holds the shared row labels. For d = 1 the fields land in column 2 under "YGndMot",
    // with "YFac" beside the last one and "Time Factor (Y)" as the name used in refusals.
    const int column = d + 1;
    motions->addWidget(new QLabel(QString::fromLatin1(directions[d])), 0, column, Qt::AlignHCenter);
    fileEdits[d] = new QLineEdit;
    fileButtons[d] = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdits[d], 1);
    fileRow->addWidget(fileButtons[d]);
    motions->addLayout(fileRow, 1, column);
    timeEdits[d] = new QLineEdit;
    motions->addWidget(timeEdits[d], 2, column);
    magnitudeEdits[d] = new QLineEdit;
    motions->addWidget(magnitudeEdits[d], 3, column);
    facEdits[d] = new QLineEdit;
    auto* facRow = new QHBoxLayout;
    // This row has a label of its own in each column because the label text differs by direction.
    facRow->addWidget(new QLabel(QString::fromLatin1(facNames[d])));
    facRow->addWidget(facEdits[d], 1);
    motions->addLayout(facRow, 4, column);
    // The names the page's refusals give these fields.
    const QString axis = QString(QLatin1Char("XYZ"[d]));
    NameField(timeEdits[d], {QStringLiteral("Time Factor (%1)").arg(axis)});
    NameField(magnitudeEdits[d], {QStringLiteral("Magnitude Factor (%1)").arg(axis)});
    NameField(facEdits[d], {QString::fromLatin1(facNames[d])});
    motions->setColumnStretch(column, 1);
  }
  layout->addWidget(motion);
  auto* stepForm = new QFormLayout;
  LabeledEdit15 = Field(stepForm, QStringLiteral("StpLength"));
  LabeledEdit16 = Field(stepForm, QStringLiteral("AnaSteps"));
  auto* damping = new QGroupBox(QStringLiteral("Damping Factors"));
  auto* dampingForm = new QFormLayout(damping);
  LabeledEdit6 = Field(dampingForm, QStringLiteral("Alpha"));
  LabeledEdit7 = Field(dampingForm, QStringLiteral("Beta"));
  Button3 = new QPushButton(QStringLiteral("Load from *.eigen"));
  dampingForm->addRow(Button3);
  LabeledEdit8 = Field(dampingForm, QStringLiteral("Beta0"));
  auto* method = new QGroupBox(QStringLiteral("Intergration Method"));
  IntergrationMethodComboBox = new QComboBox;
  // The order counts: row 1 is stored as useOS, and ShowAll selects row 1 or 0 from it.
  IntergrationMethodComboBox->addItems({"Newmark", "OS"});
  (new QVBoxLayout(method))->addWidget(IntergrationMethodComboBox);
  CheckBox5 = new QCheckBox(QStringLiteral("Enabled"));
  auto* lower = new QHBoxLayout;
  auto* steps = new QVBoxLayout;
  steps->addLayout(stepForm);
  steps->addWidget(method);
  steps->addWidget(CheckBox5);
  lower->addLayout(steps);
  lower->addWidget(damping);
  layout->addLayout(lower);
  auto* page = new QWidget;
  (new QVBoxLayout(page))->addWidget(group);
  return page;
}

// Wraps one action on pages_. Take runs first so that the action sees what is typed now, and so
// that ShowAll does not replace unsaved typing with older values. ShowAll then shows whatever the
// action changed, on all pages.
template <class Action>
void TAnalysisSettingForm::Run(Action action) {
  Take();
  action();
  ShowAll();
}

// Wires the widgets to pages_. Handlers that can change several parts of the dialog go through
// Run; those that change a single value call pages_ directly.
void TAnalysisSettingForm::Connect() {
  // Tags lose their blanks while typed. Number fields keep what is typed, a
  // number on its way ("-", "2.5e", "1e-") among it: OK and the add buttons
  // take it or refuse it by the field's name.
  for (QLineEdit* tag : {LabeledEdit17, LabeledEdit20, LabeledEdit18, LabeledEdit22, LabeledEdit25})
    FilterWhileTyping(tag, &Pages::FilterTag);

  // idClicked comes from a user's click and not from setChecked, so ShowAll can set the button
  // without starting another Run.
  connect(modeButtons, &QButtonGroup::idClicked, this, [this](int id) { Run([&] { pages_.SetMode(id); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Run([&] { pages_.Ok(); }); });
  // Takes the same way out as the title bar's close button, through closeEvent.
  connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
  // The row is read inside the action. Take has run by then but the list has not been refilled, so
  // it is still the line that was double-clicked.
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this,
          [this] { Run([&] { pages_.ChooseLine(CheckListBox1->currentRow()); }); });
  // A tick set by hand changes nothing: the list shows the queue again.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (!showing_) ShowQueue();
  });
  connect(SpeedButton_UP, &QPushButton::clicked, this, [this] { Run([&] { pages_.MoveUp(); }); });
  connect(SpeedButton_Dwn, &QPushButton::clicked, this, [this] { Run([&] { pages_.MoveDown(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Run([&] { pages_.EnableAll(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Run([&] { pages_.DisableAll(); }); });
  connect(AnaComboBox, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // ShowQueue clears and refills this very box, which changes its text. Without the test on
    // showing_, each refill would start another Run and so another refill.
    if (!showing_) Run([&] { pages_.ChooseByTag(S(text)); });
  });
  // A title affects no other widget, so it goes straight to pages_ without the round trip.
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_) pages_.SetTitle(S(text));
  });
  connect(codeButtons, &QButtonGroup::idClicked, this, [this](int id) { pages_.SetGeometricNL(id); });

  for (int page : {Pages::kGravity, Pages::kLoadControl, Pages::kDispControl}) {
    CombinationWidgets& w = combos_[page];
    connect(w.add, &QPushButton::clicked, this, [this, page] { Run([&] { pages_.AddCase(page); }); });
    connect(w.remove, &QPushButton::clicked, this, [this, page] { Run([&] { pages_.RemoveCase(page); }); });
    // Either list can be double-clicked; the row number is what identifies the case, since names
    // and factors are shown line by line in parallel.
    for (QListWidget* list : {w.names, w.factors}) {
      connect(list, &QListWidget::itemDoubleClicked, this, [this, page, list] {
        // Read before Run, because ShowAll rebuilds both lists and the current row is gone
        // afterwards. The same row is then selected in both, so that a name and its factor stay
        // lined up.
        const int line = list->currentRow();
        Run([&] { pages_.PickCase(page, line); });
        combos_[page].names->setCurrentRow(line);
        combos_[page].factors->setCurrentRow(line);
      });
    }
  }
  for (int d = 0; d < 3; ++d) {
    connect(fileButtons[d], &QPushButton::clicked, this, [this, d] {
      const QString file = ChooseFileToOpen(this, QStringLiteral("Open"));
      // An empty result means the choice was cancelled, and the old name stays. A new name is put
      // in the field only; pages_ gets it at the next Take.
      if (!file.isEmpty()) fileEdits[d]->setText(file);
    });
  }
  connect(Button3, &QPushButton::clicked, this, [this] {
    if (!MainForm) return;
    // The file is read before Run starts. Whether that worked is passed on with the two values, so
    // TakeEigen decides what a failed reading does to the fields.
    const bool read = MainForm->ReadEigenFile();
    Run([&] { pages_.TakeEigen(read, MainForm->Alpha, MainForm->Beta); });
  });
}

// Brings the session's title into the dialog. ShowAll enables or disables the title field but
// never writes its text, so a title changed elsewhere appears only through this call.
void TAnalysisSettingForm::ShowAnalysisTitle() {
  showing_ = true;
  Edit1->setText(Q(ModelSession::Instance()->state.title));
  showing_ = false;
  // The handler was held off by showing_, so pages_ is given the title here.
  pages_.title = ModelSession::Instance()->state.title;
}

// Selects the button for the session's code. A code without a button leaves the selection as it
// is, and setChecked does not call SetGeometricNL, so nothing is written back.
void TAnalysisSettingForm::ShowGeometricNonlinearOption() {
  const int code = ModelSession::Instance()->state.geometricNL;
  if (QAbstractButton* button = codeButtons->button(code)) button->setChecked(true);
}

// Copies the editable state into pages_ without judging it: numbers travel as text, so an
// unfinished "2.5e" arrives as typed. Mode, title and geometric option are not read here because
// their handlers have already passed them on.
void TAnalysisSettingForm::Take() {
  // With no line selected this is -1, which ShowQueue can hand back to the list unchanged.
  pages_.highlighted = CheckListBox1->currentRow();
  pages_.activePage = PageControl1->currentIndex();

  Pages::ModalPage& m = pages_.modal;
  m.tag = S(LabeledEdit17->text());
  m.modes.text = S(LabeledEdit1->text());
  m.idM1.text = S(LabeledEdit2->text());
  m.idM2.text = S(LabeledEdit3->text());
  m.c1.text = S(LabeledEdit4->text());
  m.c2.text = S(LabeledEdit5->text());
  m.enabled = CheckBox3->isChecked();

  pages_.gravity.tag = S(LabeledEdit20->text());
  pages_.gravity.enabled = CheckBox4->isChecked();

  Pages::LoadControlPage& l = pages_.loadControl;
  l.tag = S(LabeledEdit22->text());
  l.loadSteps.text = S(LabeledEdit23->text());
  l.enabled = CheckBox6->isChecked();

  Pages::DispControlPage& p = pages_.dispControl;
  p.tag = S(LabeledEdit25->text());
  p.node = S(ComboBox5->currentText());
  p.dof = S(ComboBox4->currentText());
  p.totalDisp.text = S(LabeledEdit26->text());
  p.steps.text = S(LabeledEdit27->text());
  p.enabled = CheckBox7->isChecked();

  // Only the case and factor being entered are read. The finished lines of a combination live in
  // pages_, and the two list widgets merely show them.
  for (int page : {Pages::kGravity, Pages::kLoadControl, Pages::kDispControl}) {
    Pages::Combination& c = pages_.CombinationOf(page);
    c.caseText = S(combos_[page].box->currentText());
    c.factorText = S(combos_[page].factor->text());
  }

  Pages::DynamicPage& y = pages_.dynamic;
  y.tag = S(LabeledEdit18->text());
  for (int d = 0; d < 3; ++d) {
    y.records[d].fileName = S(fileEdits[d]->text());
    y.records[d].timeFactor.text = S(timeEdits[d]->text());
    y.records[d].magnitudeFactor.text = S(magnitudeEdits[d]->text());
    y.records[d].fac.text = S(facEdits[d]->text());
  }
  y.stpLength.text = S(LabeledEdit15->text());
  y.anaSteps.text = S(LabeledEdit16->text());
  y.alpha.text = S(LabeledEdit6->text());
  y.beta.text = S(LabeledEdit7->text());
  y.beta0.text = S(LabeledEdit8->text());
  y.useOS = IntergrationMethodComboBox->currentIndex() == 1;
  y.enabled = CheckBox5->isChecked();
}

// Rebuilds the queue list and the tag box from pages_. It sets showing_ and leaves it false at the
// end, so it must not be called in the middle of another method's showing_ section.
void TAnalysisSettingForm::ShowQueue() {
  showing_ = true;
  CheckListBox1->clear();
  // queueLines and queueTicks run in parallel and need the same length.
  for (std::size_t i = 0; i < pages_.queueLines.size(); ++i) {
    auto* item = new QListWidgetItem(Q(pages_.queueLines[i]));
    // Checkable so that the tick is visible; a click on it is undone by the itemChanged handler,
    // which shows the queue again.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(pages_.queueTicks[i] ? Qt::Checked : Qt::Unchecked);
    // An unticked analysis appears in the palette's disabled text colour but can still be
    // selected.
    if (!pages_.queueTicks[i]) item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    CheckListBox1->addItem(item);
  }
  CheckListBox1->setCurrentRow(pages_.highlighted);
  // Saved because clearing and refilling the box changes its text. The refill also happens while
  // the user types a tag here, and the typing must survive it.
  const QString listText = AnaComboBox->currentText();
  AnaComboBox->clear();
  AnaComboBox->addItems(ToQStrings(pages_.tagList));
  AnaComboBox->setEditText(listText);
  showing_ = false;
}

// Writes the state of pages_ to the widgets, the counterpart of Take. A field whose text already
// matches is left untouched, so the cursor stays where the user had it.
void TAnalysisSettingForm::ShowAll() {
  // Called before showing_ is set here, since it clears the flag when it ends.
  ShowQueue();
  showing_ = true;
  RadioGroup2->setEnabled(true);
  if (QAbstractButton* button = modeButtons->button(pages_.mode)) button->setChecked(true);
  // One flag switches all the controls that belong to editing the queue, the title and the
  // geometric option; the mode buttons stay usable so that the user can change mode.
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, SpeedButton_UP, SpeedButton_Dwn, Edit1,
                                                    RadioGroup1})
    w->setEnabled(pages_.editControlsEnabled);
  Label5->setText(Q(pages_.combinationLabel));
  for (int page = 0; page < Pages::kPageCount; ++page) PageControl1->setTabVisible(page, pages_.tabVisible[page]);
  // Set after the visibility, because hiding the current tab makes the widget move to another one.
  PageControl1->setCurrentIndex(pages_.activePage);

  const Pages::ModalPage& m = pages_.modal;
  SetText(LabeledEdit17, m.tag);
  SetText(LabeledEdit1, m.modes.text);
  SetText(LabeledEdit2, m.idM1.text);
  SetText(LabeledEdit3, m.idM2.text);
  SetText(LabeledEdit4, m.c1.text);
  SetText(LabeledEdit5, m.c2.text);
  CheckBox3->setChecked(m.enabled);

  SetText(LabeledEdit20, pages_.gravity.tag);
  CheckBox4->setChecked(pages_.gravity.enabled);

  const Pages::LoadControlPage& l = pages_.loadControl;
  SetText(LabeledEdit22, l.tag);
  SetText(LabeledEdit23, l.loadSteps.text);
  CheckBox6->setChecked(l.enabled);

  const Pages::DispControlPage& p = pages_.dispControl;
  SetText(LabeledEdit25, p.tag);
  SetBoxText(ComboBox5, p.node);
  SetBoxText(ComboBox4, p.dof);
  SetText(LabeledEdit26, p.totalDisp.text);
  SetText(LabeledEdit27, p.steps.text);
  CheckBox7->setChecked(p.enabled);

  // The choice lists of the boxes are not refilled here, just their text; the lists of added cases
  // are rebuilt completely and lose their selected row.
  for (int page : {Pages::kGravity, Pages::kLoadControl, Pages::kDispControl}) {
    const Pages::Combination& c = pages_.CombinationOf(page);
    SetBoxText(combos_[page].box, c.caseText);
    SetText(combos_[page].factor, c.factorText);
    ShowList(combos_[page].names, c.Names());
    ShowList(combos_[page].factors, c.Factors());
  }

  const Pages::DynamicPage& y = pages_.dynamic;
  SetText(LabeledEdit18, y.tag);
  for (int d = 0; d < 3; ++d) {
    SetText(fileEdits[d], y.records[d].fileName);
    SetText(timeEdits[d], y.records[d].timeFactor.text);
    SetText(magnitudeEdits[d], y.records[d].magnitudeFactor.text);
    SetText(facEdits[d], y.records[d].fac.text);
  }
  SetText(LabeledEdit15, y.stpLength.text);
  SetText(LabeledEdit16, y.anaSteps.text);
  SetText(LabeledEdit6, y.alpha.text);
  SetText(LabeledEdit7, y.beta.text);
  SetText(LabeledEdit8, y.beta0.text);
  // The reverse of the test in Take: row 1 is "OS", row 0 "Newmark".
  IntergrationMethodComboBox->setCurrentIndex(y.useOS ? 1 : 0);
  CheckBox5->setChecked(y.enabled);
  showing_ = false;
}

// Runs for Cancel and for the title bar's button alike. The field's title is handed to pages_ once
// more before the base class deals with the event; when the close is accepted, the dialog is
// deleted.
void TAnalysisSettingForm::closeEvent(QCloseEvent* event) {
  if (MainForm) MainForm->UpdateSaveButton();
  pages_.SetTitle(S(Edit1->text()));
  QDialog::closeEvent(event);
}
