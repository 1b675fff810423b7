/*
 * Lets the user set search criteria for elements and nodes on two parallel sides, then replaces
 * the main window's selection with what the search finds. RefreshLists loads names, groups and
 * coordinate extents from the model databases into the controls and hands the two range options to
 * the main window. Moving a slider writes straight into the selection ranges of GridDB and
 * repaints the views, while typed limits are read only on OK. OK reads the limits, clears the old
 * selection, runs one search per side that is not "None" and hides the window. The main window
 * pointer is set after construction, so methods that need it return early without it.
 */
#include "app/TSelectionForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/NameChooser.h"
#include "app/TMainForm.h"
#include "editing/SearchRanges.h"
#include "editing/StrictNumber.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

// The id of "None", the third button in both Options groups. It holds only while "None" stays
// third in those lists.
constexpr int kNone = 2;

// A titled group of radio buttons, ids 0, 1, … in the order of `items`; the
// first is chosen.
QButtonGroup* RadioGroup(const QString& title, const QStringList& items, QWidget* owner, QGroupBox*& box) {
  // The box comes back through the reference for the caller to place in a layout. The button group
  // is a child of the box and is deleted with it.
  box = new QGroupBox(title, owner);
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    // Ids are given explicitly because Qt would otherwise assign negative ones, while the code
    // compares checkedId() with 0, 1 and 2.
    group->addButton(button, i);
    layout->addWidget(button);
  }
  // Needs at least one item: with an empty list there is no button 0 to check.
  group->button(0)->setChecked(true);
  return group;
}

QCheckBox* CheckBox(const QString& caption, bool ticked) {
  // Made without a parent; the layout the box is later added to gives it one.
  auto* box = new QCheckBox(caption);
  box->setChecked(ticked);
  return box;
}

// Shows only the tabs whose criterion is ticked.
void ShowTabs(QTabWidget* pages, std::initializer_list<const QCheckBox*> criteria) {
  // Tabs and criteria are paired by position alone, so callers must list the boxes in tab order,
  // not in the order they stand on the window.
  int page = 0;
  for (const QCheckBox* criterion : criteria) pages->setTabVisible(page++, criterion->isChecked());
}

QString NumberText(float value) { return QString::fromStdString(FormatNumber(value)); }

// A titled group of check boxes, one under the other.
QGroupBox* CheckGroup(const QString& title, std::initializer_list<QCheckBox*> boxes, QWidget* owner) {
  auto* group = new QGroupBox(title, owner);
  auto* layout = new QVBoxLayout(group);
  for (QCheckBox* b : boxes) layout->addWidget(b);
  layout->addStretch();
  return group;
}

// One side of the window: the options and the criterion boxes side by side
// above the criteria's pages.
void LayOutSide(QGroupBox* side, QGroupBox* options, QVBoxLayout* criteria, QTabWidget* pages) {
  // The stretch has to come last to keep the boxes at the top, so the caller adds all its
  // criterion boxes before calling this.
  criteria->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(options);
  top->addLayout(criteria);
  auto* layout = new QVBoxLayout(side);
  layout->addLayout(top);
  layout->addWidget(pages);
}

}  // namespace

TSelectionForm::TSelectionForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  // Not modal, so the user can go on working in the views while setting the ranges. The window
  // flags leave out a close button; OK hides the window.
  setModal(false);
  setWindowTitle(QStringLiteral("Search"));

  auto* sides = new QHBoxLayout;
  sides->addWidget(BuildElementSide());
  sides->addWidget(BuildNodeSide());
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sides);
  layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
  // A fixed border: the window keeps the size its contents ask for.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // These connections need the button and the radio groups, so they follow the two Build calls.
  // idClicked reports user clicks only, so checking a radio button from code runs none of these
  // handlers.
  connect(BitBtn1, &QPushButton::clicked, this, &TSelectionForm::BitBtn1Click);
  connect(SelectElementRadioGroup, &QButtonGroup::idClicked, this, &TSelectionForm::SelectElementRadioGroupClick);
  connect(SelectNodeRadioGroup, &QButtonGroup::idClicked, this, &TSelectionForm::SelectNodeRadioGroupClick);
  connect(Eleme_Group_RadioGroup, &QButtonGroup::idClicked, this, &TSelectionForm::Eleme_Group_RadioGroupClick);

  // Every page shown, each page control takes the size of its largest
  // page, so that the window keeps one size whichever tabs are shown.
  PageControl1->setMinimumSize(PageControl1->sizeHint());
  // Both sizes have to be taken before RefreshLists, which hides the tabs of unticked criteria.
  PageControl2->setMinimumSize(PageControl2->sizeHint());

  // Steps 1 to 8 of the refresh; no main window is set yet.
  RefreshLists();

  // The size must be settled before centring, since the move is worked out from rect(). With a
  // screen centre of (960, 520) and a 600 by 400 window, whose rect centre is (299, 199), the
  // corner goes to (661, 321).
  adjustSize();
  if (QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

// ---------------------------------------------------------------------------
// Building the controls

QWidget* TSelectionForm::BuildElementSide() {
  // Creates the element controls in tab order: Coordinate 0, Type 1, Group 2, Tag 3, Load Case 4.
  // UpdateElementPages and the loop over the criterion boxes below both rely on that order.
  auto* side = new QGroupBox(QStringLiteral("Element/Area Selection"), this);
  QGroupBox* options = nullptr;
  SelectElementRadioGroup = RadioGroup(QStringLiteral("Options"), {"All", "In-Plane", "None"}, side, options);
  E_Position_CheckBox = CheckBox(QStringLiteral("Coordinate"), true);
  E_Type_CheckBox = CheckBox(QStringLiteral("Type"), false);
  E_Group_CheckBox = CheckBox(QStringLiteral("Group"), false);
  E_Tag_CheckBox = CheckBox(QStringLiteral("Tag"), false);
  E_Load_CheckBox = CheckBox(QStringLiteral("Load Case"), false);

  PageControl1 = new QTabWidget(side);
  PageControl1->addTab(BuildRangePage(elementRows_), QStringLiteral("Coordinate"));

  auto* typePage = new QWidget;
  BeamColumnElem_CheckBox = CheckBox(QStringLiteral("BeamColumn"), true);
  TrussElem_CheckBox = CheckBox(QStringLiteral("Truss"), true);
  DamperElem_CheckBox = CheckBox(QStringLiteral("Damper"), true);
  PanelElem_CheckBox = CheckBox(QStringLiteral("Panel"), true);
  JointElem_CheckBox = CheckBox(QStringLiteral("Joint"), true);
  // The one type that starts unticked: a search by type leaves the area flag false until the user
  // ticks it.
  AREA_CheckBox = CheckBox(QStringLiteral("AREA"), false);
  Beam_CheckBox = CheckBox(QStringLiteral("Beam"), true);
  Column_CheckBox = CheckBox(QStringLiteral("Column"), true);
  Brace_CheckBox = CheckBox(QStringLiteral("Brace"), true);
  auto* typeLayout = new QHBoxLayout(typePage);
  typeLayout->addWidget(CheckGroup(QStringLiteral("Element/Area Types"),
                                   {BeamColumnElem_CheckBox, TrussElem_CheckBox, DamperElem_CheckBox,
                                    PanelElem_CheckBox, JointElem_CheckBox, AREA_CheckBox},
                                   typePage));
  typeLayout->addWidget(
      CheckGroup(QStringLiteral("Geometric Types"), {Beam_CheckBox, Column_CheckBox, Brace_CheckBox}, typePage));
  PageControl1->addTab(typePage, QStringLiteral("Type"));

  auto* groupPage = new QWidget;
  QGroupBox* groupTypes = nullptr;
  Eleme_Group_RadioGroup = RadioGroup(QStringLiteral("Group Types"), {"Force", "Energy"}, groupPage, groupTypes);
  GroupChooser = new NameChooser(QString(), groupPage);
  auto* groupLayout = new QVBoxLayout(groupPage);
  groupLayout->addWidget(groupTypes);
  groupLayout->addWidget(GroupChooser);
  PageControl1->addTab(groupPage, QStringLiteral("Group"));

  // No parent is needed here, as adding the chooser as a tab hands it to the tab widget.
  ElemTagChooser = new NameChooser(QString());
  PageControl1->addTab(ElemTagChooser, QStringLiteral("Tag"));
  ElemLoadChooser = new NameChooser(QString());
  PageControl1->addTab(ElemLoadChooser, QStringLiteral("Load Case"));

  auto* criteria = new QVBoxLayout;
  int page = 0;
  // The boxes stand in the same order as the tabs, so a running count gives each box its page.
  for (QCheckBox* box : {E_Position_CheckBox, E_Type_CheckBox, E_Group_CheckBox, E_Tag_CheckBox, E_Load_CheckBox}) {
    criteria->addWidget(box);
    // The box and page are captured by value because both change on the next turn of the loop. The
    // tabs are updated first, so that the page made current is already visible.
    connect(box, &QCheckBox::clicked, this, [this, box, page] {
      UpdateElementPages();
      if (box->isChecked()) PageControl1->setCurrentIndex(page);
    });
    ++page;
  }
  LayOutSide(side, options, criteria, PageControl1);
  return side;
}

// The counterpart of BuildElementSide, with the difference that the boxes are not in tab order
// here and one of them has no tab.
QWidget* TSelectionForm::BuildNodeSide() {
  auto* side = new QGroupBox(QStringLiteral("Node Selection"), this);
  QGroupBox* options = nullptr;
  SelectNodeRadioGroup = RadioGroup(QStringLiteral("Options"), {"All", "In-Plane", "None"}, side, options);
  N_Position_CheckBox = CheckBox(QStringLiteral("Coordinate"), true);
  N_Type_CheckBox = CheckBox(QStringLiteral("Type"), false);
  N_Tag_CheckBox = CheckBox(QStringLiteral("Tag"), false);
  Constraint_CheckBox = CheckBox(QStringLiteral("Constraint"), false);
  Mass_CheckBox = CheckBox(QStringLiteral("Lumped Mass"), false);
  N_Load_CheckBox = CheckBox(QStringLiteral("Load Case"), false);

  PageControl2 = new QTabWidget(side);
  PageControl2->addTab(BuildRangePage(nodeRows_), QStringLiteral("Coordinate"));

  auto* typePage = new QWidget;
  PrimeNode_CheckBox = CheckBox(QStringLiteral("Prime Node"), true);
  SecondaryNode_CheckBox = CheckBox(QStringLiteral("Secondary Node "), true);
  auto* typeLayout = new QVBoxLayout(typePage);
  typeLayout->addWidget(
      CheckGroup(QStringLiteral("Node Types"), {PrimeNode_CheckBox, SecondaryNode_CheckBox}, typePage));
  PageControl2->addTab(typePage, QStringLiteral("Type"));

  auto* constraintPage = new QWidget;
  QGroupBox* which = nullptr;
  ConstraintRadioGroup =
      RadioGroup(QStringLiteral("Nodes of the Constraint"), {"All", "Master", "Slave"}, constraintPage, which);
  ConstraintChooser = new NameChooser(QString(), constraintPage);
  auto* constraintLayout = new QVBoxLayout(constraintPage);
  constraintLayout->addWidget(which);
  constraintLayout->addWidget(ConstraintChooser);
  PageControl2->addTab(constraintPage, QStringLiteral("Constraint"));

  NodeTagChooser = new NameChooser(QString());
  PageControl2->addTab(NodeTagChooser, QStringLiteral("Tag"));
  NodalLoadChooser = new NameChooser(QString());
  PageControl2->addTab(NodalLoadChooser, QStringLiteral("Load Case"));

  // "Lumped Mass" has no page.
  struct Criterion {
    QCheckBox* box;
    int page;
  };
  // Each box carries its tab index, since the column puts Tag before Constraint while the tabs
  // have them the other way round. Ticking Tag therefore opens page 3, and Constraint page 2.
  const Criterion criteriaPages[] = {{N_Position_CheckBox, 0}, {N_Type_CheckBox, 1}, {N_Tag_CheckBox, 3},
                                     {Constraint_CheckBox, 2}, {N_Load_CheckBox, 4}};
  auto* criteria = new QVBoxLayout;
  for (const Criterion& c : criteriaPages) {
    criteria->addWidget(c.box);
    // The criterion is copied into the handler, because the array it comes from is gone once this
    // method returns.
    connect(c.box, &QCheckBox::clicked, this, [this, c] {
      UpdateNodePages();
      if (c.box->isChecked()) PageControl2->setCurrentIndex(c.page);
    });
  }
  // Added outside the loop, as it has no page to show. Its state is read when NodeCriteria builds
  // the search.
  criteria->addWidget(Mass_CheckBox);
  LayOutSide(side, options, criteria, PageControl2);
  return side;
}

// Builds six rows of label, edit and slider, where an even row is a minimum and the next odd row
// its maximum. RangeBarChange and ResetCoordinateRanges depend on this layout.
QWidget* TSelectionForm::BuildRangePage(RangeRows& rows) {
  // The side is told by address, so the argument must be one of the form's two members; a copy
  // would count as the element side.
  rows.nodeSide = &rows == &nodeRows_;
  auto* page = new QWidget;
  auto* range = new QGroupBox(QStringLiteral("Selection Range"), page);
  auto* grid = new QGridLayout(range);
  const char* labels[6] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
  for (int i = 0; i < 6; ++i) {
    auto* edit = new QLineEdit(range);
    edit->setMaximumWidth(90);
    auto* bar = new QSlider(Qt::Horizontal, range);
    bar->setRange(0, SearchRanges::kSteps);
    bar->setMinimumWidth(125);
    rows.edits[static_cast<std::size_t>(i)] = edit;
    rows.bars[static_cast<std::size_t>(i)] = bar;
    grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), range), i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(bar, i, 2);
    // The rows are captured by reference, which works because they are members that live as long
    // as the form. valueChanged also fires when code moves the slider, which RangeBarChange and
    // ResetCoordinateRanges both have to allow for.
    connect(bar, &QSlider::valueChanged, this, [this, &rows, i] { RangeBarChange(rows, i); });
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(range);

  // Addresses of the named fields, so that the loop below can point X_min and rows.edits[0], for
  // example, at the same widget. Both tables must follow the order of the labels above.
  QLineEdit** edits[6];
  QSlider** bars[6];
  if (rows.nodeSide) {
    QLineEdit** e[6] = {&NX_min, &NX_max, &NY_min, &NY_max, &NZ_min, &NZ_max};
    QSlider** b[6] = {&NXminTrackBar, &NXmaxTrackBar, &NYminTrackBar, &NYmaxTrackBar, &NZminTrackBar,
                      &NZmaxTrackBar};
    std::copy(e, e + 6, edits);
    std::copy(b, b + 6, bars);
  } else {
    QLineEdit** e[6] = {&X_min, &X_max, &Y_min, &Y_max, &Z_min, &Z_max};
    QSlider** b[6] = {&XminTrackBar, &XmaxTrackBar, &YminTrackBar, &YmaxTrackBar, &ZminTrackBar, &ZmaxTrackBar};
    std::copy(e, e + 6, edits);
    std::copy(b, b + 6, bars);
  }
  for (std::size_t i = 0; i < 6; ++i) {
    *edits[i] = rows.edits[i];
    *bars[i] = rows.bars[i];
  }
  return page;
}

// ---------------------------------------------------------------------------
// Refresh, ranges and pages

void TSelectionForm::RefreshLists() {
  // Filling the tag lists is put off while the window is hidden; showEvent does it later. The
  // constructor's call always takes the second branch, so the first show fills them.
  if (isVisible())
    FillTagOffers();
  else
    tagOffersStale_ = true;
  // This also drops the chosen groups, so a refresh does not keep the user's group choice.
  FillGroupOffer();
  const std::vector<std::string> loadCases = LoadCaseFactory::Instance()->GetLoadCaseNames();
  ElemLoadChooser->SetOffers(loadCases);
  NodalLoadChooser->SetOffers(loadCases);
  ConstraintChooser->SetOffers(ConstraintDB::Instance()->GetConstraintNames());
  // A refresh puts both sides back to the full extent of the model and discards limits that were
  // typed or dragged.
  ResetCoordinateRanges();
  UpdateElementPages();
  UpdateNodePages();
  // The constructor's call ends here. The options reach the main window on a later refresh, once
  // MainForm has been set, or when the user clicks an option.
  if (!MainForm) return;
  MainForm->ElementSearchOption = SelectElementRadioGroup->checkedId();
  MainForm->NodeSearchOption = SelectNodeRadioGroup->checkedId();
  MainForm->RefreshViews();
}

void TSelectionForm::FillTagOffers() {
  // Cleared here, so that a fill made while the window is visible also settles a pending one.
  tagOffersStale_ = false;
  ElemTagChooser->SetOffers(ElementDB::Instance()->GetElementNames());
  std::vector<std::string> nodeNames;
  const NodeDB* nodes = NodeDB::Instance();
  nodeNames.reserve(nodes->PrimeNodes().size());
  // The names come from the prime nodes alone, so secondary nodes are not offered as tags.
  for (const Node* n : nodes->PrimeNodes()) nodeNames.push_back(n->Name());
  NodeTagChooser->SetOffers(nodeNames);
}

void TSelectionForm::showEvent(QShowEvent* event) {
  // Done before the base handler, so the lists are current when the window appears.
  if (tagOffersStale_) FillTagOffers();
  QDialog::showEvent(event);
}

void TSelectionForm::FillGroupOffer() {
  // The chooser's list always shows its set, so the chosen groups of the
  // other kind go with the list.
  GroupChooser->ClearChosen();
  // Id 1 is "Energy", the second button; anything else is taken as "Force".
  if (Eleme_Group_RadioGroup->checkedId() == 1)
    GroupChooser->SetOffers(EnergyGpDB::Instance()->GetGroupNames());
  else
    GroupChooser->SetOffers(ForceGpDB::Instance()->GetGroupNames());
}

// For both sides and all three directions, sets the sliders to their ends and the edits to the
// extent of the model, then resets the shared boxes to match.
void TSelectionForm::ResetCoordinateRanges() {
  const int directions[3] = {kPlaneX, kPlaneZ, kPlaneStory};
  for (RangeRows* rows : {&elementRows_, &nodeRows_}) {
    for (int type : directions) {
      float first = 0, last = 0;
      const bool lines = SearchRanges::Extent(type, first, last);
      // A direction's rows start at twice its number, the reverse of the bound / 2 in
      // RangeBarChange. Direction 1 has rows 2 and 3, the Y minimum and maximum.
      const std::size_t lo = static_cast<std::size_t>(2 * type), hi = lo + 1;
      for (std::size_t at : {lo, hi}) {
        QSlider* bar = rows->bars[at];
        // Moved without its handler: the edits and boxes are set just below.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, SearchRanges::kSteps);
        bar->setValue(at == lo ? 0 : SearchRanges::kSteps);
        // Without an extent to move along, the sliders are locked.
        bar->setEnabled(lines);
      }
      rows->edits[lo]->setText(NumberText(first));
      rows->edits[hi]->setText(NumberText(last));
    }
  }
  // The boxes the views draw agree with the bars.
  SearchRanges::ResetBoxes();
}

void TSelectionForm::UpdateElementPages() {
  ShowTabs(PageControl1, {E_Position_CheckBox, E_Type_CheckBox, E_Group_CheckBox, E_Tag_CheckBox, E_Load_CheckBox});
}

void TSelectionForm::UpdateNodePages() {
  // Constraint comes before Tag because this is the tab order. Following the order of the boxes
  // would show the wrong page for each of the two.
  ShowTabs(PageControl2, {N_Position_CheckBox, N_Type_CheckBox, Constraint_CheckBox, N_Tag_CheckBox,
                          N_Load_CheckBox});
}

// Returns a reference into the shared GridDB, so what is written through it changes the model's
// range directly. The boxes read on OK are separate members.
std::array<float, 6>& TSelectionForm::BoxOf(const RangeRows& rows) {
  GridDB* grid = GridDB::Instance();
  return rows.nodeSide ? grid->nodeSelectionRange : grid->elementSelectionRange;
}

// Turns a slider position into a coordinate, stores it in the shared box and shows it in the edit,
// then keeps the minimum from passing the maximum. Bound 3, for example, is the maximum of
// direction 1, and its other end is row 2.
void TSelectionForm::RangeBarChange(RangeRows& rows, int bound) {
  const std::size_t at = static_cast<std::size_t>(bound);
  float first = 0, last = 0;
  SearchRanges::Extent(bound / 2, first, last);
  const int position = rows.bars[at]->value();
  const float value = SearchRanges::ValueAt(first, last, position);
  BoxOf(rows)[at] = value;
  rows.edits[at]->setText(NumberText(value));

  // The other end of the direction is dragged along when this bar passes it.
  const bool isMin = bound % 2 == 0;
  // Pairs are even and odd neighbours: row 4 looks at row 5, and row 5 at row 4.
  const std::size_t other = isMin ? at + 1 : at - 1;
  double read = 0;
  // The other end is compared by its text, not its slider, because a typed limit does not move the
  // slider. Text that is not a number cannot be compared, so that end is left alone.
  if (!ReadStrictReal(rows.edits[other]->text().toStdString(), read)) return;
  const float otherValue = static_cast<float>(read);
  // Equal values count as passing. If Y min is dragged to 12 while Y max reads 10, then 10 <= 12
  // holds and Y max follows to 12.
  if (isMin ? otherValue <= value : otherValue >= value) {
    // This runs the same handler for the other bar, which stores that bar's value in the box. The
    // nested call sets this bar to the position it already has, which sends no signal, so the
    // recursion ends there.
    rows.bars[other]->setValue(position);
    // Still needed when the other slider already stood at this position: no signal is sent then,
    // and its edit would keep the old typed number.
    rows.edits[other]->setText(rows.edits[at]->text());
  }
  Repaint();
}

// ---------------------------------------------------------------------------
// Options and OK

void TSelectionForm::Repaint() {
  // The sliders can change before a main window is set, and then there is nothing to repaint.
  if (MainForm) MainForm->RefreshViews();
}

void TSelectionForm::SelectElementRadioGroupClick() {
  if (!MainForm) return;
  // Stored before the refresh, so that the views are redrawn with the new option in place.
  MainForm->ElementSearchOption = SelectElementRadioGroup->checkedId();
  MainForm->RefreshViews();
}

void TSelectionForm::SelectNodeRadioGroupClick() {
  if (!MainForm) return;
  MainForm->NodeSearchOption = SelectNodeRadioGroup->checkedId();
  MainForm->RefreshViews();
}

void TSelectionForm::Eleme_Group_RadioGroupClick() { FillGroupOffer(); }

// Reads the six edits in row order into the box. On failure the field that could not be read gets
// the focus and false tells the caller to stop.
bool TSelectionForm::ReadBox(const RangeRows& rows, SelectionSearch::Box& box) {
  std::array<std::string, 6> texts;
  for (std::size_t i = 0; i < 6; ++i) texts[i] = rows.edits[i]->text().toStdString();
  int failed = 0;
  if (SearchRanges::ReadBox(texts, box, failed)) return true;
  rows.edits[static_cast<std::size_t>(failed)]->setFocus();
  return false;
}

// Runs in a fixed order: check the input, clear the selection, search, end the search display,
// hide, report. A failed check leaves the old selection and the window as they were.
void TSelectionForm::BitBtn1Click() {
  if (!MainForm) return;
  const int elementOption = SelectElementRadioGroup->checkedId();
  const int nodeOption = SelectNodeRadioGroup->checkedId();
  // Every box a search will use is read before anything changes.
  if (elementOption != kNone && E_Position_CheckBox->isChecked() && !ReadBox(elementRows_, elementBox_)) return;
  // A side set to "None", or with Coordinate unticked, is not read, so unreadable text there does
  // not block OK.
  if (nodeOption != kNone && N_Position_CheckBox->isChecked() && !ReadBox(nodeRows_, nodeBox_)) return;

  // Cleared once ahead of both searches; clearing between them would lose the elements just found.
  // With both options at "None" the lists are cleared and nothing is searched.
  MainForm->selection.ClearLists();
  if (elementOption == 0) SearchAllElements();
  if (elementOption == 1) SearchPlaneElements();
  if (nodeOption == 0) SearchAllNodes();
  if (nodeOption == 1) SearchPlaneNodes();
  // Just the main window's options go back to "None". The radio buttons keep the user's choice,
  // and the next RefreshLists hands it over again.
  MainForm->ElementSearchOption = kNone;
  MainForm->NodeSearchOption = kNone;
  MainForm->RefreshViews();
  // Hidden rather than closed for good, so the same window and its ticked criteria serve the next
  // search.
  hide();
  // A search that finds nothing says so: an empty selection alone looks
  // like a command that did not run.
  const std::string nothing =
      SelectionSearch::NothingSelectedNotice(elementOption != kNone, nodeOption != kNone, MainForm->selection);
  // Told after the window is hidden, since it stays on top and could cover the message. An empty
  // text means there is nothing to report.
  if (!nothing.empty()) UserPort::Current().Notify(nothing);
}

// Takes a snapshot of the element controls. The lists are filled in even for unticked criteria, so
// the search has to go by the "by" flags.
SelectionSearch::ElementCriteria TSelectionForm::ElementCriteria() const {
  SelectionSearch::ElementCriteria c;
  c.byType = E_Type_CheckBox->isChecked();
  c.types = {{kBeamColumn, BeamColumnElem_CheckBox->isChecked()}, {kTruss, TrussElem_CheckBox->isChecked()},
             {kDamper, DamperElem_CheckBox->isChecked()},         {kJoint, JointElem_CheckBox->isChecked()},
             {kPanel, PanelElem_CheckBox->isChecked()},           {kAreaFilter, AREA_CheckBox->isChecked()}};
  c.memberKinds = {{"BEAM", Beam_CheckBox->isChecked()},
                   {"BRACE", Brace_CheckBox->isChecked()},
                   {"COLUMN", Column_CheckBox->isChecked()}};
  c.byCoordinate = E_Position_CheckBox->isChecked();
  // This is the box BitBtn1Click read just before. If Coordinate is unticked it may hold the
  // limits of an earlier search.
  c.box = elementBox_;
  c.byTag = E_Tag_CheckBox->isChecked();
  c.tags = ElemTagChooser->Chosen();
  c.byGroup = E_Group_CheckBox->isChecked();
  // The same test as in FillGroupOffer, so the chosen names and the kind of group they belong to
  // agree.
  c.energyGroups = Eleme_Group_RadioGroup->checkedId() == 1;
  c.groups = GroupChooser->Chosen();
  c.byLoadCase = E_Load_CheckBox->isChecked();
  c.loadCases = ElemLoadChooser->Chosen();
  return c;
}

// The node counterpart of ElementCriteria, except that a constraint is first turned into the names
// of its nodes.
SelectionSearch::NodeCriteria TSelectionForm::NodeCriteria() const {
  SelectionSearch::NodeCriteria c;
  c.byType = N_Type_CheckBox->isChecked();
  c.types = {{"PRIME", PrimeNode_CheckBox->isChecked()}, {"SECONDARY", SecondaryNode_CheckBox->isChecked()}};
  c.byCoordinate = N_Position_CheckBox->isChecked();
  c.box = nodeBox_;
  c.byConstraint = Constraint_CheckBox->isChecked();
  // The node names are collected only when the criterion is ticked; otherwise the list stays as
  // the struct was created.
  if (c.byConstraint) {
    // The button id is cast directly, so the order All, Master, Slave has to match the values of
    // the enum.
    const auto which = static_cast<SelectionSearch::ConstraintNodes>(ConstraintRadioGroup->checkedId());
    c.constraintNodes = SelectionSearch::CollectConstraintNodeNames(ConstraintChooser->Chosen(), which);
  }
  c.byTag = N_Tag_CheckBox->isChecked();
  c.tags = NodeTagChooser->Chosen();
  c.byLoadCase = N_Load_CheckBox->isChecked();
  c.loadCases = NodalLoadChooser->Chosen();
  c.byMass = Mass_CheckBox->isChecked();
  return c;
}

void TSelectionForm::SearchAllElements() {
  // The search object lives for this one call and works on the main window's own selection.
  // MainForm is not checked here because BitBtn1Click has already done so.
  SelectionSearch(MainForm->selection).SearchElements(SelectionSearch::Range::All, ElementCriteria());
  MainForm->ShowSelectionSummary();
}

void TSelectionForm::SearchPlaneElements() {
  SelectionSearch(MainForm->selection).SearchElements(SelectionSearch::Range::InPlane, ElementCriteria());
  MainForm->ShowSelectionSummary();
}

void TSelectionForm::SearchAllNodes() {
  SelectionSearch(MainForm->selection).SearchNodes(SelectionSearch::Range::All, NodeCriteria());
  MainForm->ShowSelectionSummary();
}

void TSelectionForm::SearchPlaneNodes() {
  // Runs after any element search, so the summary that follows is shown once the nodes have been
  // searched too.
  SelectionSearch(MainForm->selection).SearchNodes(SelectionSearch::Range::InPlane, NodeCriteria());
  MainForm->ShowSelectionSummary();
}
