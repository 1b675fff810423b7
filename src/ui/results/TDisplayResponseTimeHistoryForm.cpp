/*
 * Lets the user define, edit and delete plot functions, which are recorders, and plots one against
 * another or against the time step. PageState turns the widgets of a page into the state that the
 * plot object works with, and ShowPlotFunction goes the other way, from a recorder back to the
 * widgets. The panel reads the form's data and picked point whenever it paints, so handlers change
 * those first and then ask for a repaint. A long read lets window events run in between, so
 * handlers test the drawing and reading flags before they start, and a close during a read is put
 * off until the read has returned.
 */
#include "results/TDisplayResponseTimeHistoryForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/StandardBoxes.h"
#include "editing/NewNodeDefinition.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "picture/JpegPicture.h"
#include "plot/PlotDrawing.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "text/BitmapFont.h"
#include "util/UserPort.h"

namespace {

constexpr int kPanelWidth = 816;
constexpr int kPanelHeight = 169;
// Used both as the list entry and as the text that is compared to enable the energy responses, so
// both uses must share this constant.
constexpr const char* kAllGroups = "All_Groups";

QStringList Items(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* t : texts) list << QString::fromUtf8(t);
  return list;
}

// A text's place in its list, not the number in its brackets, becomes the button id that PageState
// hands on: "[3] deformation" has id 2. Inserting or reordering entries therefore changes the
// meaning of the ids.
const QStringList kLineResponses = Items(
    {"[1] stateNow", "[2] stiffness force", "[3] deformation", "[4] accum. plas. deform.(+)",
     "[5] accum. plas. deform.(-)", "[6] damping force", "[7] max. internal force(+)",
     "[8] time for max. internal force(+)", "[9] max. internal force(-)", "[10] time for max. internal force(-)",
     "[11] max. total deform.(+)", "[12] time for max. total deform.(+)", "[13] max. total deform.(-)",
     "[14] time for max. total deform.(-)", "[15] max plas. deform.(+)", "[16] time for max. plas. deform.(+)",
     "[17] max plas. deform.(-)", "[18] time for max. plas. deform.(-)", "[19] now plas. deform."});

QStringList BeamColumnResponses() {
  return Items({"[1] stateNow", "[2] total deformation", "[3] internal force", "[4] now plas. deform",
                "[5] accum. plas. deform.(+)", "[6] accum. plas. deform.(-)", "[7] max plas. deform.(+)",
                "[8] time for max. plas. deform.(+)", "[9] max plas. deform.(-)",
                "[10] time for max. plas. deform.(-)", "[11] max. internal force(+)",
                "[12] time for max. internal force(+)", "[13] max. internal force(-)",
                "[14] time for max. internal force(-)", "[15] max. total deform.(+)",
                "[16] time for max. total deform.(+)", "[17] max. total deform.(-)",
                "[18] time for max. total deform.(-)"});
}

QStringList PanelResponses() {
  // Two texts are replaced by position, so indexes 0 and 3 must follow any change of order in the
  // beam-column list.
  QStringList list = BeamColumnResponses();
  list[0] = QStringLiteral("[1] shear force state");
  list[3] = QStringLiteral("[4] now plas. deform.");
  return list;
}

QStringList DamperResponses() {
  // The 19 line responses come first and keep ids 0 to 18; the damper's own entries follow, so
  // "[20]" gets id 19 and "[32]" id 31.
  return kLineResponses +
         Items({"[20] max. damping force(+)", "[21] time for max. damping force(+)", "[22] max. damping force(-)",
                "[23] time for max. damping force(-)", "[24] max. total force(+)",
                "[25] time for max. total force(+)", "[26] max. total force(-)",
                "[27] time for max. total force(-)", "[28] total axial force", "[29] strain energy",
                "[30] hysteresis energy", "[31] damping energy", "[32] velocity"});
}

QStringList JointResponses() {
  return Items({"[1] stateNow", "[2] now stiffness moment", "[3] now rotation", "[4] accum. plas. deform.(+)",
                "[5] accum. plas. deform.(-)", "[6] damping moment", "[7] max. internal moment(+)",
                "[8] time for max. internal moment(+)", "[9] max. internal moment(-)",
                "[10] time for max. internal moment(-)", "[11] max. total rotation(+)",
                "[12] time for max. total rotation(+)", "[13] max. total rotation(-)",
                "[14] time for max. total rotation(-)", "[15] max plas. rotation(+)",
                "[16] time for max. plas. rotation(+)", "[17] max plas. rotation(-)",
                "[18] time for max. plas. rotation(-)", "[19] now plas. rotation"});
}

// A captioned group of radio buttons in `columns` columns, `chosen` checked.
QButtonGroup* RadioGroup(QWidget* parent, QBoxLayout* into, const QString& caption, const QStringList& items,
                         int chosen, int columns) {
  auto* box = new QGroupBox(caption, parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setSpacing(1);
  auto* group = new QButtonGroup(box);
  // Rounds up so that a last, partly filled column still fits. The 32 damper responses in 3
  // columns give (32 + 2) / 3 = 11 rows, filled downwards: id 10 ends the first column and id 11
  // starts the second at row 0. The column count must be at least 1.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
  }
  // An id outside the list finds no button and leaves the group unchecked, which PageState later
  // reads as choice 0.
  if (auto* b = group->button(chosen)) b->setChecked(true);
  into->addWidget(box);
  return group;
}

void Fill(QComboBox* box, const std::vector<std::string>& names) {
  // Appends to what the box already holds, so a caller that refills a list has to clear it first.
  for (const std::string& n : names) box->addItem(NameText::Shown(n));
}

}  // namespace

// --- the plot panel ---------------------------------------------------------

ResponseHistoryPanel::ResponseHistoryPanel(TDisplayResponseTimeHistoryForm* form) : QOpenGLWidget(form), form(form) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(24);
  // The format counts only if it is set before the widget's context is created, hence here and not
  // in initializeGL.
  setFormat(format);
  setFixedSize(kPanelWidth, kPanelHeight);
}

ResponseHistoryPanel::~ResponseHistoryPanel() {
  // The font can be released only with its context current. This body runs before the base class
  // destructor gives the context up, so it is the last place to do so.
  if (font && context()) {
    makeCurrent();
    DestroyBitmapFont(font);
    doneCurrent();
  }
}

void ResponseHistoryPanel::initializeGL() {
  // The driver may deliver another format than the one requested, so the context actually made is
  // examined. An OpenGL ES or core profile context is refused, and paintGL then draws nothing.
  const QSurfaceFormat made = context() ? context()->format() : QSurfaceFormat();
  contextOk = context() && context()->isValid() && !context()->isOpenGLES() &&
              (made.profile() != QSurfaceFormat::CoreProfile);
  if (!contextOk) {
    UserPort::Current().Notify("P像點格式選取失敗!!");
    return;
  }
  font = CreateBitmapFont("Arial", 12, 400, false);
}

void ResponseHistoryPanel::paintGL() {
  // The flag stays set for the length of the draw. Meanwhile DrawPlot, the OK button and a click
  // on the panel return at once, and a nested paint is skipped.
  if (!contextOk || form->plot.drawing) return;
  form->plot.drawing = true;
  PlotDrawInput input;
  input.data = &form->plot.data;
  input.width = width();
  input.height = height();
  input.lineChart = form->DrawLineCheckBox->isChecked();
  input.pickedX = form->pickedX;
  input.pickedY = form->pickedY;
  input.font = font;
  // The leading colons pick the free drawing function, not the form's DrawPlot, which only asks
  // for a repaint. The returned box is kept because a later click needs it to find the plot values
  // under the mouse.
  box = ::DrawPlot(input);
  form->plot.drawing = false;
}

void ResponseHistoryPanel::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  form->PanelMouseDown(p.x(), p.y());
}

// --- the window -------------------------------------------------------------

TDisplayResponseTimeHistoryForm::TDisplayResponseTimeHistoryForm(QWidget* parent) : QDialog(parent) {
  // The window frees itself when closed, so it has to be created with new and must not be deleted
  // again by its opener. closeEvent switches this off while a read is running.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Plot Functions"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 6);
  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu(QStringLiteral("File"));
  connect(file->addAction(QStringLiteral("Save Plots to file")), &QAction::triggered, this,
          &TDisplayResponseTimeHistoryForm::save1Click);
  connect(file->addAction(QStringLiteral("Capture Picture")), &QAction::triggered, this,
          &TDisplayResponseTimeHistoryForm::CapturePictur1Click);
  layout->setMenuBar(menu);

  auto* top = new QHBoxLayout;
  auto* functions = new QGroupBox(QStringLiteral("Plot Functions"), this);
  auto* functionsLayout = new QVBoxLayout(functions);
  FunctionPageControl = new MultiRowPageControl(functions);
  functionsLayout->addWidget(FunctionPageControl);
  top->addWidget(functions, 1);

  auto* side = new QVBoxLayout;
  auto* clickTo = new QGroupBox(QStringLiteral("Click to:"), this);
  auto* clickLayout = new QVBoxLayout(clickTo);
  RadioGroup1 = new QButtonGroup(clickTo);
  const char* modes[] = {"Add New Plot Function", "Edit Plot Function", "Delete Plot Function",
                         "Delete All Plot Functions"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(modes[i]), clickTo);
    RadioGroup1->addButton(b, i);
    clickLayout->addWidget(b);
  }
  RadioGroup1->button(0)->setChecked(true);
  side->addWidget(clickTo);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  side->addLayout(buttons);
  side->addStretch();
  top->addLayout(side);
  layout->addLayout(top);

  auto* boxes = new QGridLayout;
  VERTICAL_ComboBox = new QComboBox(this);
  VERTICAL_ComboBox->setEditable(true);
  HORIZONTAL_ComboBox = new QComboBox(this);
  HORIZONTAL_ComboBox->setEditable(true);
  boxes->addWidget(new QLabel(QStringLiteral("Vertical Plot Function"), this), 0, 0);
  boxes->addWidget(VERTICAL_ComboBox, 1, 0);
  boxes->addWidget(new QLabel(QStringLiteral("Horizontal Plot Function"), this), 0, 1);
  boxes->addWidget(HORIZONTAL_ComboBox, 1, 1);
  DrawLineCheckBox = new QCheckBox(QStringLiteral("Line Chart"), this);
  POSLabel = new QLabel(QStringLiteral("(X,Y) = "), this);
  boxes->addWidget(DrawLineCheckBox, 1, 2);
  boxes->addWidget(POSLabel, 1, 3);
  boxes->setColumnStretch(3, 1);
  layout->addLayout(boxes);
  Panel = new ResponseHistoryPanel(this);
  layout->addWidget(Panel);

  BuildPages();
  FillFunctionLists();
  // The texts are set after the lists are filled, because adding items to an empty box selects the
  // first one.
  HORIZONTAL_ComboBox->setCurrentText(QString::fromLatin1(kTimeStep));
  VERTICAL_ComboBox->setCurrentText(QString());

  // The lists are filled once: prime nodes, then secondary nodes.
  NodeDB* nodes = NodeDB::Instance();
  for (const Node* n : nodes->GetPrimaryNodes()) pages[kNodePage].tags->addItem(NameText::Shown(n->Name()));
  for (const Node* n : nodes->GetSecondaryNodes()) pages[kNodePage].tags->addItem(NameText::Shown(n->Name()));
  FillTagLists();
  // The first item added to an empty box becomes the current one; clearing the index leaves every
  // tag blank until the user picks one.
  for (Page& page : pages) page.tags->setCurrentIndex(-1);
  FunctionPageControl->setCurrentIndex(kDamperPage);

  // These signals are connected last, so that filling the boxes above does not set off the
  // handlers.
  connect(BitBtn1, &QPushButton::clicked, this, &TDisplayResponseTimeHistoryForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
  connect(DrawLineCheckBox, &QCheckBox::toggled, this, [this] { DrawPlot(); });
  for (QComboBox* box : {VERTICAL_ComboBox, HORIZONTAL_ComboBox}) {
    // This signal comes from a choice by the user, not from setCurrentText, so the code can change
    // the boxes without starting a read. Typed text counts once Enter is pressed.
    connect(box, &QComboBox::activated, this, [this] { FunctionBoxChange(); });
    connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { FunctionBoxChange(); });
  }
  for (int p = 0; p < kPlotPageCount; ++p) {
    // Both tag signals also come only from user actions. ShowPlotFunction can therefore set a tag
    // without a new automatic name replacing the recorder's own.
    connect(pages[p].tags, &QComboBox::textActivated, this, [this, p] { TagListChange(p); });
    connect(pages[p].tags->lineEdit(), &QLineEdit::textEdited, this, [this, p] { TagListChange(p); });
    // Unlike the tag signals, textChanged also fires for setText from code: automatic names pass
    // through NameFieldChange too, and code that must avoid it blocks the field's signals.
    connect(pages[p].name, &QLineEdit::textChanged, this, [this, p] { NameFieldChange(p); });
  }
}

TDisplayResponseTimeHistoryForm::~TDisplayResponseTimeHistoryForm() = default;

void TDisplayResponseTimeHistoryForm::BuildPages() {
  // The rows follow the order of the page constants. One index serves as row here, as position in
  // pages, as case in the switch and as tab index, so a new page has to take the same place in all
  // of them.
  struct PageText {
    const char* tab;
    const char* group;
    const char* tagLabel;
  } texts[kPlotPageCount] = {
      {"[1] Node", "[1] Plot Function of Node responses", "Node Tag"},
      {"[2] BEAMCOLUMN Element", "[2] Plot Function of BeamColumn Responses", "BeamColumn Tag"},
      {"[3] TRUSS Element", "[3] Plot Function of Truss Responses", "Truss Tag"},
      {"[4] Velocity-dependant Element", "[4] Plot Function of Damper/Bilinear Damper Responses", "Damper Tag"},
      {"[5] PANEL Element", "[5] Plot Function of Panel Responses", "Panel Tag"},
      {"[6] JOINT Element", "[6] Plot Function of Joint Responses", "Joint Tag"},
      {"[7] FORCE Group", "[7] Plot Function of Force Group Responses", "Force Group Tag"},
      {"[8] ENERGY Group", "[8] Plot Function of Energy Group Responses", "Energy Group Tag"},
  };
  for (int p = 0; p < kPlotPageCount; ++p) {
    auto* tab = new QWidget(FunctionPageControl);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(2, 2, 2, 2);
    auto* group = new QGroupBox(QString::fromLatin1(texts[p].group), tab);
    auto* groupLayout = new QHBoxLayout(group);
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Plot Function Name"), group));
    pages[p].name = new QLineEdit(group);
    fields->addWidget(pages[p].name);
    fields->addWidget(new QLabel(QString::fromLatin1(texts[p].tagLabel), group));
    pages[p].tags = new QComboBox(group);
    pages[p].tags->setEditable(true);
    fields->addWidget(pages[p].tags);
    fields->addStretch();
    groupLayout->addLayout(fields);
    // The order of insertion matters: PageState reports the first group as choices.first and the
    // second as choices.second. On the node page "[2] UY" with "[3] Acceleration" gives 1 and 2; a
    // page with a single group reports its response as first.
    std::vector<QButtonGroup*>& choices = pages[p].choices;
    switch (p) {
      case kNodePage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("DOF"),
                                     Items({"[1] UX", "[2] UY", "[3] UZ", "[4] RX", "[5] RY", "[6] RZ"}), 0, 2));
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"),
                                     Items({"[1] Displacement", "[2] Velocity", "[3] Acceleration"}), 0, 1));
        break;
      case kBeamColumnPage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Items"),
                                     Items({"[1] MzI", "[2] MzJ", "[3] MyI", "[4] MyJ", "[5] VyI", "[6] VyJ",
                                            "[7] VzI", "[8] VzJ", "[9] Fx", "[10] Mx"}),
                                     0, 2));
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"), BeamColumnResponses(), 1, 3));
        break;
      case kTrussPage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"), kLineResponses, 1, 3));
        break;
      case kDamperPage:
        // Three columns, as on the other pages: four made the window wider
        // than a laptop screen.
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"), DamperResponses(), 1, 3));
        break;
      case kPanelPage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Items"),
                                     Items({"[1] Fv", "[2] Mv", "[3] Fh", "[4] Mh", "[5] V"}), 4, 1));
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"), PanelResponses(), 1, 3));
        break;
      case kJointPage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"), JointResponses(), 1, 3));
        break;
      case kForceGroupPage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"),
                                     Items({"[1] Global X", "[1] Global Y", "[1] Global Z"}), 0, 1));
        break;
      case kEnergyGroupPage:
        choices.push_back(RadioGroup(group, groupLayout, QStringLiteral("Responses"),
                                     Items({"[1] Unbalanced Energy Ratio  ", "[2] Input Energy      ",
                                            "[3] Kinetic Energy    ", "[4] Damping Energy    ",
                                            "[5] Strain Energy"}),
                                     2, 1));
        break;
    }
    groupLayout->addStretch();
    tabLayout->addWidget(group);
    FunctionPageControl->addTab(tab, QString::fromLatin1(texts[p].tab));
  }
}

void TDisplayResponseTimeHistoryForm::SetResultSource(const std::string& inputStem, int budgetKiB) {
  plot.settings.inputStem = inputStem;
  plot.settings.budgetKiB = budgetKiB;
  // The callback captures this form and is stored in its own plot member, so the form must not be
  // destroyed while a read can still call it. closeEvent sees to that.
  plot.settings.step = [this] {
    // Running the event loop here keeps the window responsive, but it also means that clicks and a
    // close request can arrive in the middle of a read.
    QApplication::processEvents();
    return !closing;
  };
}

PlotPageState TDisplayResponseTimeHistoryForm::PageState(int page) const {
  PlotPageState state;
  state.page = page;
  state.choices.tag = NameText::Bytes(pages[page].tags->currentText());
  const auto& choices = pages[page].choices;
  // checkedId gives -1 when no button is checked; it is raised to 0, so the state carries the
  // first choice and not a negative index. A page with one group leaves the second choice at its
  // default.
  if (!choices.empty()) state.choices.first = std::max(choices[0]->checkedId(), 0);
  if (choices.size() > 1) state.choices.second = std::max(choices[1]->checkedId(), 0);
  return state;
}

void TDisplayResponseTimeHistoryForm::FillFunctionLists() {
  // Clearing an editable box also loses its text, so both texts are saved first and put back at
  // the end, even if the name is no longer in the list.
  const QString vertical = VERTICAL_ComboBox->currentText();
  const QString horizontal = HORIZONTAL_ComboBox->currentText();
  VERTICAL_ComboBox->clear();
  HORIZONTAL_ComboBox->clear();
  HORIZONTAL_ComboBox->addItem(QString::fromLatin1(kTimeStep));
  for (const auto& [kind, recorders] : RecorderDB::Instance()->RecordersByKind()) {
    // Recorders whose kind has no page are left out, since there would be no widgets to show or
    // edit them with.
    if (PlotPageOfKind(kind) < 0) continue;
    for (const Recorder* r : recorders) {
      VERTICAL_ComboBox->addItem(NameText::Shown(r->Name()));
      HORIZONTAL_ComboBox->addItem(NameText::Shown(r->Name()));
    }
  }
  VERTICAL_ComboBox->setCurrentText(vertical);
  HORIZONTAL_ComboBox->setCurrentText(horizontal);
}

void TDisplayResponseTimeHistoryForm::FillTagLists() {
  ElementDB* elements = ElementDB::Instance();
  // Starts behind the node page, whose list the constructor fills and which this method would not
  // refill. The other pages are cleared first because Fill only appends.
  for (int p = kBeamColumnPage; p < kPlotPageCount; ++p) pages[p].tags->clear();
  Fill(pages[kBeamColumnPage].tags, elements->GetBeamColumnNames());
  Fill(pages[kTrussPage].tags, elements->GetTrussNames());
  Fill(pages[kDamperPage].tags, elements->GetDamperNames());
  Fill(pages[kPanelPage].tags, elements->GetPanelElementNames());
  Fill(pages[kJointPage].tags, elements->GetJointElementNames());
  Fill(pages[kForceGroupPage].tags, ForceGpDB::Instance()->GetGroupNames());
  pages[kEnergyGroupPage].tags->addItem(QString::fromLatin1(kAllGroups));
  Fill(pages[kEnergyGroupPage].tags, EnergyGpDB::Instance()->GetGroupNames());
}

void TDisplayResponseTimeHistoryForm::TagListChange(int page) {
  if (page == kEnergyGroupPage) {
    // The energy response can be chosen for the whole model only. With a named group the buttons
    // are disabled, yet the checked one stays checked and is still part of PageState.
    const bool all = pages[page].tags->currentText() == QString::fromLatin1(kAllGroups);
    for (QAbstractButton* b : pages[page].choices[0]->buttons()) b->setEnabled(all);
  }
  // Only the add mode, id 0, proposes a name from the tag. In the other modes the field holds the
  // name of an existing function, which picking another tag must not overwrite.
  if (RadioGroup1->checkedId() != 0) return;
  const PlotPageState state = PageState(page);
  pages[page].name->setText(NameText::Shown(
      AutomaticPlotName(page, state.choices.tag, state.choices.first, state.choices.second)));
}

void TDisplayResponseTimeHistoryForm::NameFieldChange(int page) {
  QLineEdit* field = pages[page].name;
  int removed = 0;
  const std::string kept = RemoveBlanks(NameText::Bytes(field->text()), removed);
  if (removed == 0) return;
  // One notice appears for each blank taken out, so a pasted name with two blanks brings up two.
  for (int i = 0; i < removed; ++i) UserPort::Current().Notify("Incorrect Format");
  // Without the block, setText would emit textChanged and enter this handler a second time.
  const QSignalBlocker block(field);
  field->setText(NameText::Shown(kept));
}

void TDisplayResponseTimeHistoryForm::AddPlotFunction() {
  const int page = FunctionPageControl->currentIndex();
  const std::string name = NameText::Bytes(pages[page].name->text());
  // The new function is put on the vertical axis against the time step only if it was added. These
  // texts are set before the refill, which carries them over into the rebuilt lists; after a
  // refused add the previous selection stays.
  if (plot.Add(name, PageState(page))) {
    VERTICAL_ComboBox->setCurrentText(NameText::Shown(name));
    HORIZONTAL_ComboBox->setCurrentText(QString::fromLatin1(kTimeStep));
  }
  FillFunctionLists();
}

void TDisplayResponseTimeHistoryForm::ShowPlotFunction() {
  Recorder* current = plot.Current();
  PlotPageState state;
  // StateOf fills in the page, tag and choices. If there is no current function or it can't be
  // expressed as a page state, the widgets are left untouched.
  if (!current || !PlotFunctions::StateOf(*current, state)) {
    UserPort::Current().Notify("Incorrect Plot Function Name!");
    return;
  }
  Page& page = pages[state.page];
  FunctionPageControl->setCurrentIndex(state.page);
  {
    // The block keeps NameFieldChange out, so the stored name appears exactly as it is and no
    // format notice comes up.
    const QSignalBlocker block(page.name);
    page.name->setText(NameText::Shown(current->Name()));
  }
  page.tags->setCurrentText(NameText::Shown(state.choices.tag));
  // An id without a button changes nothing, so the group keeps its earlier choice.
  if (!page.choices.empty())
    if (auto* b = page.choices[0]->button(state.choices.first)) b->setChecked(true);
  if (page.choices.size() > 1)
    if (auto* b = page.choices[1]->button(state.choices.second)) b->setChecked(true);
  // Setting the tag from code does not reach TagListChange, so the enabling of the energy
  // responses is repeated here.
  if (state.page == kEnergyGroupPage) {
    const bool all = state.choices.tag == kAllGroups;
    for (QAbstractButton* b : page.choices[0]->buttons()) b->setEnabled(all);
  }
}

void TDisplayResponseTimeHistoryForm::EditPlotFunction() {
  Recorder* current = plot.Current();
  if (!current) return;
  // The page follows from the kind of the current function, not from the tab in front. If the user
  // has moved to another tab, that one is left and the settings are taken from the function's own
  // page.
  const int page = PlotPageOfKind(current->Kind());
  if (page < 0) return;
  FunctionPageControl->setCurrentIndex(page);
  plot.Edit(NameText::Bytes(pages[page].name->text()), PageState(page));
  FillFunctionLists();
}

void TDisplayResponseTimeHistoryForm::DeletePlotFunction() {
  plot.DeleteCurrent();
  FillFunctionLists();
}

// Reads with the settings of the tab in front, so the caller must have the right page showing;
// EditPlotFunction switches to it for this reason.
void TDisplayResponseTimeHistoryForm::ReadSeries() { plot.Read(PageState(FunctionPageControl->currentIndex())); }

void TDisplayResponseTimeHistoryForm::BuildPlotData() {
  // The callback first brings the current function's page and settings to the front and then reads
  // them back, so the tab index must be taken after ShowPlotFunction, which may change it. Its
  // recorder argument is not used.
  plot.BuildPlotData(NameText::Bytes(HORIZONTAL_ComboBox->currentText()),
                     NameText::Bytes(VERTICAL_ComboBox->currentText()), [this](Recorder*) {
                       ShowPlotFunction();
                       return PageState(FunctionPageControl->currentIndex());
                     });
}

void TDisplayResponseTimeHistoryForm::DrawPlot() {
  if (plot.drawing) return;
  // Only schedules a paint. The drawing happens later in paintGL, and several requests before then
  // are merged into one.
  Panel->update();
}

// Qt keeps override cursors on a stack, so each call with true needs exactly one with false. Only
// the two function boxes are disabled; the other controls stay live and rely on the flags.
void TDisplayResponseTimeHistoryForm::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
  VERTICAL_ComboBox->setEnabled(!busy);
  HORIZONTAL_ComboBox->setEnabled(!busy);
}

void TDisplayResponseTimeHistoryForm::BitBtn1Click() {
  // A read lets events through, so a second click on OK can arrive before the first has finished;
  // it is dropped here.
  if (plot.drawing || plot.reading) return;
  SetBusy(true);
  // Lets the wait cursor and the disabled boxes appear before the work begins.
  QApplication::processEvents();
  UserPort& user = UserPort::Current();
  const std::string title = "Please note!";
  switch (RadioGroup1->checkedId()) {
    case 0:
      if (user.Confirm("Add New Plot Function", title)) {
        AddPlotFunction();
        ReadSeries();
        DrawPlot();
      }
      break;
    case 1:
      // Without a current function the condition fails before Confirm is called, so no question is
      // asked and nothing changes.
      if (Recorder* current = plot.Current(); current && user.Confirm("Edit Plot Function: " + current->Name() + "?", title)) {
        EditPlotFunction();
        ReadSeries();
        DrawPlot();
      }
      break;
    case 2:
      if (Recorder* current = plot.Current();
          current && user.Confirm("Delete Plot Function: " + current->Name() + "?", title)) {
        DeletePlotFunction();
        // FillFunctionLists has just restored the deleted function's name as the box's text, so it
        // is cleared after the deletion.
        VERTICAL_ComboBox->setCurrentText(QString());
        DrawPlot();
      }
      break;
    case 3:
      if (user.Confirm("Delete All Plot Functions?", title)) {
        // Here the text is cleared before the refill, which then carries the blank over.
        VERTICAL_ComboBox->setCurrentText(QString());
        plot.DeleteAll();
        FillFunctionLists();
        DrawPlot();
      }
      break;
  }
  // True if the user closed the window during the read. The hidden form is freed here, with
  // deleteLater, because this handler is still running on it. The cursor must be restored on this
  // path as well, since it belongs to the whole application and would outlast the form.
  if (closing) {
    SetBusy(false);
    deleteLater();
    return;
  }
  SetBusy(false);
}

void TDisplayResponseTimeHistoryForm::RadioGroup1Click() {
  // Adding needs no existing function, so that mode leaves the plot alone. Choosing one of the
  // others reloads the selected function against the time step, which also fills its page for
  // editing.
  if (plot.drawing || plot.reading || RadioGroup1->checkedId() == 0) return;
  HORIZONTAL_ComboBox->setCurrentText(QString::fromLatin1(kTimeStep));
  FunctionBoxChange();
}

void TDisplayResponseTimeHistoryForm::FunctionBoxChange() {
  if (plot.reading) return;
  SetBusy(true);
  QApplication::processEvents();
  BuildPlotData();
  DrawPlot();
  SetBusy(false);
  // As in BitBtn1Click, a close during the read left the form hidden but alive, and it is released
  // once the work has returned.
  if (closing) deleteLater();
}

void TDisplayResponseTimeHistoryForm::PanelMouseDown(int x, int y) {
  // A pick needs plotted data and a working context, because the conversion below rests on the box
  // from the last paint.
  if (plot.drawing || plot.data.empty() || !Panel->HasContext()) return;
  float px = 0, py = 0;
  PanelToPlot(Panel->LastBox(), Panel->height(), x, y, px, py);
  POSLabel->setText(QString::fromStdString(ReadOutText(px, py)));
  // The picked point is stored in plot values, not pixels, and reaches the drawing through the
  // next paintGL.
  pickedX = px;
  pickedY = py;
  DrawPlot();
}

void TDisplayResponseTimeHistoryForm::save1Click() {
  const QString file = ChooseFileToSave(this, QStringLiteral("Save Plots to file"), QString(), QStringLiteral("txt"));
  if (file.isEmpty()) return;
  // Writes the data already held for the plot, without a new read, under the names now in the two
  // boxes.
  SavePlotText(file.toStdString(), NameText::Bytes(HORIZONTAL_ComboBox->currentText()),
               NameText::Bytes(VERTICAL_ComboBox->currentText()), plot.data);
}

void TDisplayResponseTimeHistoryForm::CapturePictur1Click() {
  // Tested before the file dialog opens, so the user isn't asked for a name when no picture can be
  // taken.
  if (plot.drawing || !Panel->HasContext()) return;
  const QString file = ChooseFileToSave(this, QStringLiteral("Capture Picture"), QString(), QStringLiteral("jpg"));
  if (!file.isEmpty()) CapturePictureTo(file.toStdString());
}

bool TDisplayResponseTimeHistoryForm::CapturePictureTo(const std::string& path) {
  if (!Panel->HasContext()) return false;
  // The grabbed image can be larger than the panel's 816 by 169 on a scaled display, so all sizes
  // below come from the image itself.
  const QImage image = Panel->grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
  // QImage pads each row to a multiple of four bytes while the buffer is packed, so rows are
  // copied one at a time: 817 pixels take 2451 bytes, but the next row starts at 2452.
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(image.constScanLine(y), static_cast<std::size_t>(image.width()) * 3,
                rgb.data() + static_cast<std::size_t>(y) * image.width() * 3);
  std::string error;
  if (WriteJpegPicture(path, rgb.data(), image.width(), image.height(), 80, error)) return true;
  UserPort::Current().Notify(error);
  return false;
}

void TDisplayResponseTimeHistoryForm::closeEvent(QCloseEvent* event) {
  // A read in progress is still using this form further up the call stack, so closing now would
  // delete it too early. Setting the flag makes the step callback return false, and the handler
  // that started the read then frees the form. Until then the window is only hidden and the close
  // event refused.
  if (plot.reading) {
    // The read ends at its next step; the window is freed after it returns.
    closing = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
    hide();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
