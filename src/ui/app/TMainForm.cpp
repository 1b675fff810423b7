#include "app/TMainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <malloc.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/NameText.h"
#include "artwork/ToolPictures.h"
#include "dialogs/DialogDefaultButtons.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/StandardBoxes.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TSetToleranceForm.h"
#include "results/ResultDisplays.h"
#include "editing/FileReplacement.h"
#include "editing/MainNumberText.h"
#include "editing/QuickModel.h"
#include "editing/SavePredicate.h"
#include "editing/ToleranceReset.h"
#include "editing/UnitText.h"
#include "editing/ViewPlaneChoice.h"
#include "files/ModelSession.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/SceneRevision.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisFactory.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/OutputSettings.h"
#include "properties/RecorderDB.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

const QString kCaption = QStringLiteral("KELMIR");
// The last status panel while no model is open.
const QString kPoweredBy = QStringLiteral("Powered by KELMIR");
const QString kFileFilter = QStringLiteral("VORTAN (*.ipt);;SAP7XX (*.s2k);;All (*)");
// The start of what Open and New Model say while a model is open.
constexpr const char* kModelOpenNotice = "A model is open: close it with File > Close All before ";

// Times the reading of a model file for the caption: from its start to its
// end, less the time that boxes the reader put up (a failed step, records
// that were not kept) waited for the user. While it lives, it stands
// between the reader and the user.
class ReadingTime final : public UserPort {
 public:
  ReadingTime() : user_(UserPort::Current()), previous_(UserPort::Install(this)), start_(Now()) {}
  ~ReadingTime() override { UserPort::Install(previous_); }
  ReadingTime(const ReadingTime&) = delete;
  ReadingTime& operator=(const ReadingTime&) = delete;

  double Seconds() const { return static_cast<double>(Now() - start_ - waited_) / 1000.0; }

  void Notify(const std::string& text) override {
    Waiting wait(*this);
    user_.Notify(text);
  }
  bool Confirm(const std::string& text, const std::string& title) override {
    Waiting wait(*this);
    return user_.Confirm(text, title);
  }
  void Refuse(const std::string& text, FieldRef field) override {
    Waiting wait(*this);
    user_.Refuse(text, field);
  }
  void NotifyWithDetails(const std::string& text, const std::string& details) override {
    Waiting wait(*this);
    user_.NotifyWithDetails(text, details);
  }
  bool ConfirmWithDetails(const std::string& text, const std::string& title, const std::string& details) override {
    Waiting wait(*this);
    return user_.ConfirmWithDetails(text, title, details);
  }
  SaveAnswer AskToSave(const std::string& text, const std::string& title) override {
    Waiting wait(*this);
    return user_.AskToSave(text, title);
  }
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) override {
    Waiting wait(*this);
    return user_.InputText(caption, prompt, defaultText);
  }
  // The progress window belongs to the reading.
  void ProgressBegin(const std::string& caption, int maximum) override { user_.ProgressBegin(caption, maximum); }
  void ProgressStep(int position) override { user_.ProgressStep(position); }
  void ProgressEnd() override { user_.ProgressEnd(); }

 private:
  struct Waiting {
    explicit Waiting(ReadingTime& t) : time(t), from(Now()) {}
    ~Waiting() { time.waited_ += Now() - from; }
    ReadingTime& time;
    std::int64_t from;
  };
  static std::int64_t Now() { return TMainForm::ReadingClock(); }

  UserPort& user_;
  UserPort* previous_;
  std::int64_t start_;
  std::int64_t waited_ = 0;
};

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), userPort_(this) {
  previousPort_ = UserPort::Install(&userPort_);
  // Enter in any dialog's edit field confirms it with OK (or Apply).
  DialogDefaultButtons::Install();
  // Every dialog opens as the active window with the keyboard in its first
  // field.
  DialogActivation::Install();

  // 1. The form and its members.
  MdiArea = new QMdiArea(this);
  setCentralWidget(MdiArea);
  // Qt composes an OpenGL child into its window through OpenGL, and a
  // window made without such a child is made anew (and its OpenGL set up)
  // when the first view comes, in the middle of the first opening. A hidden
  // OpenGL widget, which never draws, makes the window ready for the views
  // from its start.
  auto* readyForViews = new QOpenGLWidget(this);
  readyForViews->setObjectName(QStringLiteral("readyForViews"));
  readyForViews->hide();
  for (QTimer* timer : {&Timer1, &Timer2, &Timer3}) {
    timer->setInterval(20);
    timer->stop();
  }
  trimAfterClose_.setSingleShot(true);
  trimAfterClose_.setInterval(0);
  connect(&trimAfterClose_, &QTimer::timeout, [] { malloc_trim(0); });
  connect(this, &TMainForm::ModelReset, this, &TMainForm::CloseModelWindows);
  BuildToolBars();
  BuildMenus();
  BuildSchoolActions();
  BuildStatusBar();
  ConnectResultDisplays();

  ChooseOpenFile = [this] { return ChooseFileToOpen(this, QStringLiteral("Open"), kFileFilter); };
  ChooseSaveFile = [this] {
    return ChooseFileToSave(this, QStringLiteral("Save as"), QStringLiteral("VORTAN (*.ipt)"));
  };
  AskTitle = [this]() -> std::optional<QString> {
    QInputDialog box(this);
    box.setWindowTitle(QStringLiteral("Analysis Title"));
    box.setLabelText(QStringLiteral("Title"));
    if (ExecAbove(box, this) != QDialog::Accepted) return std::nullopt;
    return box.textValue();
  };

  // 2. Maximised (the entry point shows it so); a size for the client until then.
  resize(1024, 768);

  // 3. The registries, the grid first with the client size.
  gridDB_ = GridDB::Instance();
  gridDB_->SetClientSize(MdiArea->width(), MdiArea->height());
  registryOrder.push_back("GridDB");
  elementDB_ = ElementDB::Instance();
  registryOrder.push_back("ElementDB");
  nodeDB_ = NodeDB::Instance();
  registryOrder.push_back("NodeDB");
  UnitControlCenter::Instance();
  registryOrder.push_back("UnitControlCenter");
  MaterialFlyweightFactory::Instance();
  registryOrder.push_back("MaterialFlyweightFactory");
  SectionFlyweightFactory::Instance();
  registryOrder.push_back("SectionFlyweightFactory");
  AnalysisFactory::Instance();
  registryOrder.push_back("AnalysisFactory");
  CommandHistoryCenter::Instance();
  registryOrder.push_back("CommandHistoryCenter");
  LoadCaseFactory::Instance();
  registryOrder.push_back("LoadCaseFactory");
  REZFactory::Instance();
  registryOrder.push_back("REZFactory");
  InteractionSurfaceDB::Instance();
  registryOrder.push_back("InteractionSurfaceDB");
  ForceGpDB::Instance();
  registryOrder.push_back("ForceGpDB");
  EnergyGpDB::Instance();
  registryOrder.push_back("EnergyGpDB");
  constraintDB_ = ConstraintDB::Instance();
  registryOrder.push_back("ConstraintDB");
  RecorderDB::Instance();
  registryOrder.push_back("RecorderDB");
  VelocityDepPropertiesFactory::Instance();
  registryOrder.push_back("VelocityDepPropertiesFactory");
  JointElementPropertiesFactory::Instance();
  registryOrder.push_back("JointElementPropertiesFactory");
  PanelElementPropertiesFactory::Instance();
  registryOrder.push_back("PanelElementPropertiesFactory");

  // 4. Display mode: structure on, the others off, no search box.
  StructureMode = true;
  ModeShapeMode = DeformedShapeMode = HingeMode = GroupMode = false;
  ElementSearchOption = NodeSearchOption = 2;

  // 5. Display settings: defaults, then the preference files, then the
  // pushes into the stores (the size defaults also reset the output
  // settings, the nonlinearity code and the result-display state).
  preferenceFiles = PreferenceFiles(PreferenceFiles::DefaultUserFolder(),
                                    QCoreApplication::applicationDirPath().toStdString());
  InitDisplaySizes();
  InitDisplayItems();
  SetDefaultDisplayColors();
  ReadDisplayColorFile();
  PushDisplayColors();

  // 6. No project and the model's start-up state (the area-load mode
  // among it), as every tool that writes project files has it; fixed values.
  session.StartUp();
  ResultChunkBudget = 700000;
  NumberUpper = 1e10f;
  NumberLower = 0.009f;
  MinimumElementLength = 0.001;
  PickAperture = 5.0;

  FormCreate();
}

TMainForm::~TMainForm() {
  StopTimers();
  UserPort::Install(previousPort_);
}

void TMainForm::FormCreate() {
  ShowCurrentUnits();
  elementDB_->SetView(kPlaneX, 1);
  nodeDB_->SetView(kPlaneX, 1);
  constraintDB_->SetView(kPlaneX, 1);
  setWindowTitle(kCaption);
}

// ---------------------------------------------------------------------------
// Controls

QToolButton* TMainForm::ModeButton(const QString& text, const QString& hint, ToolPicture picture) {
  auto* button = new QToolButton(this);
  button->setText(text);
  button->setIcon(ToolIcon(picture));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(hint);
  button->setCheckable(true);
  button->setAutoRaise(true);
  modeButtons_.push_back(button);
  // One group in which at most one button is down: pressing a button that is
  // up raises the others; pressing the one that is down leaves none down.
  connect(button, &QToolButton::clicked, this, [this, button](bool down) {
    if (down)
      for (QToolButton* other : modeButtons_)
        if (other != button) other->setChecked(false);
  });
  return button;
}

void TMainForm::SetModeButtonDown(QToolButton* button) {
  for (QToolButton* other : modeButtons_) other->setChecked(other == button);
}

void TMainForm::BuildToolBars() {
  // Both bars show pictures only, their texts as tool tips; the second bar
  // has a row of its own so that every button of both stays in sight.
  const QSize iconSize(24, 24);
  QToolBar* bar1 = addToolBar(QStringLiteral("Tool bar 1"));
  bar1->setObjectName(QStringLiteral("ToolBar1"));
  bar1->setIconSize(iconSize);
  auto tool = [bar1](const QString& hint, ToolPicture picture, bool enabled) {
    QAction* a = bar1->addAction(ToolIcon(picture), hint);
    a->setToolTip(hint);
    a->setEnabled(enabled);
    return a;
  };
  QAction* open = tool(QStringLiteral("Open File"), ToolPicture::OpenFile, true);
  connect(open, &QAction::triggered, this, &TMainForm::DataReadExecute);
  connect(tool(QStringLiteral("New Model"), ToolPicture::NewModel, true), &QAction::triggered, this,
          &TMainForm::NewFileSpeedButtonClick);
  SpeedButton27 = tool(QStringLiteral("Save"), ToolPicture::Save, false);
  connect(SpeedButton27, &QAction::triggered, this, [this] { SpeedButton27Click(); });
  connect(tool(QStringLiteral("Save as *ipt"), ToolPicture::SaveInput, true), &QAction::triggered, this,
          [this] { DataSaveExecute(); });
  connect(tool(QStringLiteral("Show *ipt"), ToolPicture::ShowInput, true), &QAction::triggered, this,
          &TMainForm::SpeedButton18Click);
  PrintSpeedButton = tool(QStringLiteral("Print"), ToolPicture::Print, true);
  connect(PrintSpeedButton, &QAction::triggered, this, &TMainForm::PrintSpeedButtonClick);
  SpeedButton21 = tool(QStringLiteral("Snap Scene"), ToolPicture::SnapScene, true);
  connect(SpeedButton21, &QAction::triggered, this, [this] { SpeedButton21Click(); });
  SpeedButton1 = tool(QStringLiteral("Define Material"), ToolPicture::DefineMaterial, true);
  connect(SpeedButton1, &QAction::triggered, this, &TMainForm::DefineMaterialExecute);
  SpeedButton2 = tool(QStringLiteral("Define Section"), ToolPicture::DefineSection, true);
  connect(SpeedButton2, &QAction::triggered, this, &TMainForm::SpeedButton2Click);
  SpeedButton4 = tool(QStringLiteral("Define Static Load Case"), ToolPicture::DefineLoadCase, true);
  connect(SpeedButton4, &QAction::triggered, this, &TMainForm::SpeedButton4Click);
  connect(tool(QStringLiteral("Set Building View Options"), ToolPicture::ViewOptions, true), &QAction::triggered,
          this, &TMainForm::SetDisplayItems1Click);
  DefineAnalysisButton = tool(QStringLiteral("Define Analysis Method"), ToolPicture::DefineAnalysis, true);
  connect(DefineAnalysisButton, &QAction::triggered, this, &TMainForm::DefineAnalysisMethodClick);
  RunVortanButton = tool(QStringLiteral("RUN VORTAN"), ToolPicture::RunSolver, true);
  connect(RunVortanButton, &QAction::triggered, this, &TMainForm::RunAnalysisExecute);
  // The display-mode buttons: one of them stays down, the one of the
  // display shown.
  auto* displayModes = new QActionGroup(this);
  SpeedButton10 = tool(QStringLiteral("Show Mode Shape"), ToolPicture::ModeShape, false);
  SpeedButton11 = tool(QStringLiteral("Show Deformed Shape"), ToolPicture::DeformedShape, false);
  SpeedButton23 = tool(QStringLiteral("Show Plastic Hinges"), ToolPicture::PlasticHinges, false);
  for (QAction* a : {SpeedButton10, SpeedButton11, SpeedButton23}) {
    a->setCheckable(true);
    displayModes->addAction(a);
  }
  SpeedButton29 = tool(QStringLiteral("Display Energy Distribution"), ToolPicture::EnergyDistribution, true);
  connect(SpeedButton29, &QAction::triggered, this, &TMainForm::SpeedButton29Click);
  SpeedButton30 = tool(QStringLiteral("Plot Function"), ToolPicture::PlotFunction, true);
  connect(SpeedButton30, &QAction::triggered, this, &TMainForm::SpeedButton30Click);
  SpeedButton9 = tool(QStringLiteral("Show Structure"), ToolPicture::ShowStructure, true);
  SpeedButton9->setCheckable(true);
  displayModes->addAction(SpeedButton9);
  connect(SpeedButton9, &QAction::triggered, this, &TMainForm::SpeedButton9Click);
  connect(tool(QStringLiteral("Show Loads"), ToolPicture::ShowLoads, true), &QAction::triggered, this,
          &TMainForm::SpeedButton25Click);
  connect(tool(QStringLiteral("Show Groups"), ToolPicture::ShowGroups, true), &QAction::triggered, this,
          &TMainForm::SpeedButton26Click);

  addToolBarBreak();
  QToolBar* bar2 = addToolBar(QStringLiteral("Tool bar 2"));
  bar2->setObjectName(QStringLiteral("ToolBar2"));
  bar2->setIconSize(iconSize);
  auto tool2 = [bar2](const QString& hint, ToolPicture picture) {
    QAction* a = bar2->addAction(ToolIcon(picture), hint);
    a->setToolTip(hint);
    return a;
  };
  AddNodeSpeedButton = ModeButton(QStringLiteral("Node"), QStringLiteral("Add Node"), ToolPicture::AddNode);
  AddBeamColumnSpeedButton =
      ModeButton(QStringLiteral("BeamColumn"), QStringLiteral("Add BeamColumn"), ToolPicture::AddBeamColumn);
  AddTrussSpeedButton = ModeButton(QStringLiteral("Truss"), QStringLiteral("Add Truss"), ToolPicture::AddTruss);
  AddDamperSpeedButton = ModeButton(QStringLiteral("Damper"), QStringLiteral("Add Damper"), ToolPicture::AddDamper);
  AddPanelSpeedButton = ModeButton(QStringLiteral("Panel"), QStringLiteral("Add Panel"), ToolPicture::AddPanel);
  AddAREASpeedButton = ModeButton(QStringLiteral("AREA"), QStringLiteral("AREA"), ToolPicture::AddArea);
  // The AREA button shows its caption beside the picture.
  AddAREASpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SelectSpeedButton =
      ModeButton(QStringLiteral("Select"), QStringLiteral("Point to Selection"), ToolPicture::PointSelect);
  RBSpeedButton =
      ModeButton(QStringLiteral("Rubber Band"), QStringLiteral("Rubber Band to select"), ToolPicture::RubberBand);
  SpeedButton28 =
      ModeButton(QStringLiteral("Intersect"), QStringLiteral("Intersect to select"), ToolPicture::IntersectSelect);
  SpeedButton19 = ModeButton(QStringLiteral("Translate"), QStringLiteral("Translate"), ToolPicture::Translate);
  SpeedButton24 = ModeButton(QStringLiteral("Rotate"), QStringLiteral("Rotate"), ToolPicture::Rotate);
  connect(SelectSpeedButton, &QToolButton::clicked, this, &TMainForm::SelectSpeedButtonClick);
  connect(AddBeamColumnSpeedButton, &QToolButton::clicked, this, &TMainForm::AddBeamColumnSpeedButtonClick);
  connect(RBSpeedButton, &QToolButton::clicked, this, &TMainForm::RBSpeedButtonClick);

  for (QToolButton* b : {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton, AddDamperSpeedButton,
                         AddPanelSpeedButton, AddAREASpeedButton})
    bar2->addWidget(b);
  AssignJointElement = tool2(QStringLiteral("+Joint"), ToolPicture::AddJoint);
  connect(AssignJointElement, &QAction::triggered, this, &TMainForm::AssignJointElementExecute);
  bar2->addWidget(SelectSpeedButton);
  bar2->addWidget(RBSpeedButton);
  bar2->addWidget(SpeedButton28)->setVisible(false);
  connect(tool2(QStringLiteral("Search and Select"), ToolPicture::SearchSelect), &QAction::triggered, this,
          &TMainForm::SearchAndSelectClick);
  connect(tool2(QStringLiteral("Deselect"), ToolPicture::Deselect), &QAction::triggered, this,
          &TMainForm::SpeedButton20Click);
  connect(tool2(QStringLiteral("Delete"), ToolPicture::Delete), &QAction::triggered, this,
          &TMainForm::SpeedButton17Click);
  ShowPlaneComboBox = new QComboBox(this);
  ShowPlaneComboBox->setEditable(true);
  ShowPlaneComboBox->setMinimumContentsLength(10);
  // Typed text is applied like a chosen entry but never joins the list: the
  // list holds the model's planes only. Enter on a text of the list
  // activates that entry; any other text is applied from here.
  ShowPlaneComboBox->setInsertPolicy(QComboBox::NoInsert);
  connect(ShowPlaneComboBox, &QComboBox::activated, this, &TMainForm::ShowPlaneComboBoxChange);
  connect(ShowPlaneComboBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    // The combo box matches typed text to its entries without regard to case.
    if (ShowPlaneComboBox->findText(ShowPlaneComboBox->currentText(), Qt::MatchFixedString) < 0)
      ShowPlaneComboBoxChange();
  });
  bar2->addWidget(ShowPlaneComboBox);
  connect(tool2(QStringLiteral("Restore full size"), ToolPicture::RestoreFullSize), &QAction::triggered, this,
          &TMainForm::SpeedButton12Click);
  bar2->addWidget(SpeedButton19);
  bar2->addWidget(SpeedButton24);
  connect(tool2(QStringLiteral("Zoom In"), ToolPicture::ZoomIn), &QAction::triggered, this,
          &TMainForm::SpeedButton13Click);
  connect(tool2(QStringLiteral("Zoom Out"), ToolPicture::ZoomOut), &QAction::triggered, this,
          &TMainForm::SpeedButton14Click);
  // The unit selector keeps the text of the unit pair; it is never shown.
  UnitComboBox = new QComboBox(this);
  UnitComboBox->setEditable(true);
  UnitComboBox->addItems({"lb-in", "lb-ft", "kip-in", "kip-ft", "KN-mm", "KN-cm", "KN-m", "Kgf-mm", "Kgf-cm",
                          "Kgf-m", "N-mm", "N-m", "Ton-mm", "Ton-m", "N-cm", "Ton-cm"});
  UnitComboBox->setEnabled(false);
  bar2->addWidget(UnitComboBox)->setVisible(false);

  SetModeButtonDown(SpeedButton24);
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  // An item of a later window: present, with its key, but disabled.
  auto later = [](QMenu* menu, const QString& text, const QKeySequence& key = {}) {
    QAction* a = menu->addAction(text);
    a->setShortcut(key);
    a->setEnabled(false);
    return a;
  };
  auto item = [](QMenu* menu, const QString& text, const QKeySequence& key = {}) {
    QAction* a = menu->addAction(text);
    a->setShortcut(key);
    return a;
  };
  // An item that is not shown in the menu but whose key still works: it
  // lives on the window, where a hidden menu entry would lose its key.
  auto hidden = [this](const QString& text, const QKeySequence& key) {
    auto* a = new QAction(text, this);
    a->setShortcut(key);
    addAction(a);
    return a;
  };

  QMenu* file = bar->addMenu(QStringLiteral("File"));
  DataRead = item(file, QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
  NewModel1 = item(file, QStringLiteral("New Model"), QKeySequence(Qt::CTRL | Qt::Key_N));
  Reopen1 = item(file, QStringLiteral("Reopen"), QKeySequence(Qt::CTRL | Qt::Key_R));
  DataSave = item(file, QStringLiteral("Save as"), QKeySequence(Qt::CTRL | Qt::Key_S));
  Save1 = item(file, QStringLiteral("Save"), QKeySequence(Qt::Key_F12));
  CloseAll = item(file, QStringLiteral("Close All"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
  file->addSeparator();
  Exit1 = item(file, QStringLiteral("Exit"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
  connect(DataRead, &QAction::triggered, this, &TMainForm::DataReadExecute);
  connect(NewModel1, &QAction::triggered, this, &TMainForm::NewFileSpeedButtonClick);
  connect(Reopen1, &QAction::triggered, this, &TMainForm::ReopenClick);
  connect(DataSave, &QAction::triggered, this, [this] { DataSaveExecute(); });
  connect(Save1, &QAction::triggered, this, [this] { SpeedButton27Click(); });
  connect(CloseAll, &QAction::triggered, this, [this] { CloseAllExecute(); });
  connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);

  QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
  EditStoryGridData = item(edit, QStringLiteral("Edit Story Grid Data"), QKeySequence(Qt::CTRL | Qt::Key_F1));
  EditXZGridData = item(edit, QStringLiteral("Edit X - Z Grid Data"), QKeySequence(Qt::CTRL | Qt::Key_F2));
  EditInclinedPlane1 = hidden(QStringLiteral("Edit Inclined Plane"), QKeySequence(Qt::CTRL | Qt::Key_F3));
  connect(item(edit, QStringLiteral("Quick Model Generation"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)),
          &QAction::triggered, this, &TMainForm::QuickModelGeneration1Click);
  QMenu* editLines = edit->addMenu(QStringLiteral("Edit Line Elements"));
  connect(item(editLines, QStringLiteral("Divide")), &QAction::triggered, this, &TMainForm::DivideElemClick);
  connect(item(editLines, QStringLiteral("Merge")), &QAction::triggered, this, &TMainForm::MergeElemClick);
  connect(item(editLines, QStringLiteral("Default Local Axes")), &QAction::triggered, this,
          &TMainForm::DefaultLocalAxis1Click);
  QMenu* editNodes = edit->addMenu(QStringLiteral("Edit Nodes"));
  connect(item(editNodes, QStringLiteral("Rename")), &QAction::triggered, this, &TMainForm::Rename2Click);
  Moveodes1 = item(editNodes, QStringLiteral("Move Nodes"));

  QMenu* define = bar->addMenu(QStringLiteral("Define"));
  for (const char* t : {"Define Material Properties", "Define Frame Sections",
                        "Define Velocity-dependent Element Properties", "Define Joint  Element Properties",
                        "Define Panel Element Properties", "Define Rigid End Zones", "Define Interaction Surfaces",
                        "Define Force Groups", "Define Energy Groups", "Define Static Load Cases",
                        "Define Constraints (Rigid Diaphragms)"})
    later(define, QString::fromLatin1(t));
  ConnectDefineItems(define);

  QMenu* draw = bar->addMenu(QStringLiteral("Draw"));
  DrawaNode1 = item(draw, QStringLiteral("Define New Nodes"));
  QMenu* snap = draw->addMenu(QStringLiteral("Snap to"));
  SanptoGridIntersections1 = item(snap, QStringLiteral("Sanp to Grid Intersections"));
  SnaptoNodes1 = item(snap, QStringLiteral("Snap to Nodes"));
  for (QAction* a : {SanptoGridIntersections1, SnaptoNodes1}) {
    // Choosing an item flips its check mark and does nothing else.
    a->setCheckable(true);
    a->setChecked(true);
  }

  QMenu* select = bar->addMenu(QStringLiteral("Select"));
  connect(item(select, QStringLiteral("Point"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)), &QAction::triggered,
          this, [this] {
            SetModeButtonDown(SelectSpeedButton);
            SelectSpeedButtonClick();
          });
  connect(hidden(QStringLiteral("Intersecting Line"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)),
          &QAction::triggered, this, [this] {
            SetModeButtonDown(SpeedButton28);
            if (PlaneView) ShowPickMode(Qt::SizeAllCursor, QStringLiteral("Intersection Line"));
          });
  connect(item(select, QStringLiteral("Rubber Band"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)),
          &QAction::triggered, this, [this] {
            SetModeButtonDown(RBSpeedButton);
            RBSpeedButtonClick();
          });
  connect(item(select, QStringLiteral("Search"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)),
          &QAction::triggered, this, &TMainForm::SearchAndSelectClick);
  connect(item(select, QStringLiteral("Deselect"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)),
          &QAction::triggered, this, &TMainForm::SpeedButton20Click);

  QMenu* assign = bar->addMenu(QStringLiteral("Assign"));
  QMenu* assignLine = assign->addMenu(QStringLiteral("Assign Line Element "));
  later(assignLine, QStringLiteral("Assign Section"));
  later(assignLine, QStringLiteral("Assign Element Load"));
  QMenu* editBC = assignLine->addMenu(QStringLiteral("Edit BeamColumn"));
  connect(item(editBC, QStringLiteral("Assign Phi angle")), &QAction::triggered, this,
          &TMainForm::AssignElemPhiExecute);
  for (const char* t : {"Assign Rigid End Zone", "Modify Flexural Stiffness"}) later(editBC, QString::fromLatin1(t));
  later(assignLine->addMenu(QStringLiteral("Edit Damper")), QStringLiteral("Assign Velocity-dependent Properties"));
  QMenu* assignNode = assign->addMenu(QStringLiteral("Assign Node"));
  AssignNodeDOF = item(assignNode, QStringLiteral("Set Node Degrees of Freedom"));
  connect(AssignNodeDOF, &QAction::triggered, this, &TMainForm::AssignNodeDOFExecute);
  AssignNodeMass = item(assignNode, QStringLiteral("Assign Nodal Mass"));
  connect(AssignNodeMass, &QAction::triggered, this, &TMainForm::AssignNodeMassExecute);
  AssignNodeForce = item(assignNode, QStringLiteral("Assign Nodal Loads"));
  connect(AssignNodeForce, &QAction::triggered, this, &TMainForm::AssignNodeForceExecute);
  AssignNodalLinearSpring = item(assignNode, QStringLiteral("Assign Nodal Linear Spring"));
  QMenu* assignGroup = assign->addMenu(QStringLiteral("Assign Group"));
  later(assignGroup, QStringLiteral("Assign Force Group"));
  later(assignGroup, QStringLiteral("Assign Energy Group"));

  QMenu* analyze = bar->addMenu(QStringLiteral("Analyze"));
  AnalysisSetting1 = item(analyze, QStringLiteral("Analysis Setting"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
  connect(AnalysisSetting1, &QAction::triggered, this, &TMainForm::AnalysisSetting1Click);
  OutputSetting = item(analyze, QStringLiteral("Output Setting"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
  connect(OutputSetting, &QAction::triggered, this, &TMainForm::OutputSettingExecute);
  RunAnalysis = item(analyze, QStringLiteral("Run All Analyses"), QKeySequence(Qt::CTRL | Qt::Key_P));
  RunGravityAnalysis1 = item(analyze, QStringLiteral("Run Gravity Analysis"), QKeySequence(Qt::CTRL | Qt::Key_G));
  RunMRFGravityAnalysis1 = item(analyze, QStringLiteral("Run Gravity Analysis W/O Braces"));
  connect(RunAnalysis, &QAction::triggered, this, &TMainForm::RunAnalysisExecute);
  connect(RunGravityAnalysis1, &QAction::triggered, this, &TMainForm::RunGravityAnalysis1Click);
  connect(RunMRFGravityAnalysis1, &QAction::triggered, this, &TMainForm::RunMRFGravityAnalysis1Click);
  Opentheiptfile1 = later(analyze, QStringLiteral("Open the *.ipt file"));
  ECHO1 = later(analyze, QStringLiteral("Open the *.ECHO file"));
  Eigen1 = later(analyze, QStringLiteral("Open the *.EIGEN file"));
  OpentheENERGYfile1 = later(analyze, QStringLiteral("Open the *.ENERGY file"));

  QMenu* display = bar->addMenu(QStringLiteral("Display"));
  connect(item(display, QStringLiteral("Show Structure"), QKeySequence(Qt::SHIFT | Qt::Key_F1)), &QAction::triggered,
          this, &TMainForm::SpeedButton9Click);
  connect(item(display, QStringLiteral("Show Load"), QKeySequence(Qt::SHIFT | Qt::Key_F2)), &QAction::triggered, this,
          &TMainForm::SpeedButton25Click);
  connect(item(display, QStringLiteral("Show Group"), QKeySequence(Qt::SHIFT | Qt::Key_F3)), &QAction::triggered, this,
          &TMainForm::SpeedButton26Click);
  // Shift+F4 belongs to "Exit" alone: a key on two actions fires neither.
  ModeShape1 = later(display, QStringLiteral("Mode Shape"));
  DeformedShape1 = later(display, QStringLiteral("Deformed Shape"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
  PlasticHinge1 = later(display, QStringLiteral("Plastic Hinge"), QKeySequence(Qt::SHIFT | Qt::Key_F6));
  EnergyDistribution1 = item(display, QStringLiteral("Energy Distribution"), QKeySequence(Qt::SHIFT | Qt::Key_F7));
  connect(EnergyDistribution1, &QAction::triggered, this, &TMainForm::SpeedButton29Click);
  connect(hidden(QStringLiteral("Set Display Items"), QKeySequence(Qt::CTRL | Qt::Key_I)), &QAction::triggered, this,
          &TMainForm::SetDisplayItems1Click);

  QMenu* view = bar->addMenu(QStringLiteral("View"));
  connect(item(view, QStringLiteral("Vertical"), QKeySequence(Qt::SHIFT | Qt::Key_F11)), &QAction::triggered, this,
          &TMainForm::Vertical1Click);
  connect(item(view, QStringLiteral("Horizontal"), QKeySequence(Qt::SHIFT | Qt::Key_F12)), &QAction::triggered, this,
          &TMainForm::Horizontal1Click);
  connect(item(view, QStringLiteral("Set Building Options")), &QAction::triggered, this,
          &TMainForm::SetDisplayItems1Click);

  QMenu* option = bar->addMenu(QStringLiteral("Option"));
  connect(item(option, QStringLiteral("Precision")), &QAction::triggered, this, &TMainForm::Tolerance1Click);
  QMenu* areaLoad = option->addMenu(QStringLiteral("AREA LOAD"));
  BeamSpanLoad1 = item(areaLoad, QStringLiteral("by Beam Span Load"));
  NodalLoad1 = item(areaLoad, QStringLiteral("by Nodal Load"));
  BeamSpanLoad1->setCheckable(true);
  NodalLoad1->setCheckable(true);
  BeamSpanLoad1->setChecked(true);
  connect(BeamSpanLoad1, &QAction::triggered, this, &TMainForm::byBeamSpanLoadClick);
  connect(NodalLoad1, &QAction::triggered, this, &TMainForm::byNodalLoadClick);

  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  connect(item(help, QStringLiteral("Contact us")), &QAction::triggered, this, &TMainForm::ContactUs1Click);

  MainPopupMenu = new QMenu(this);
  QMenu* details = MainPopupMenu->addMenu(QStringLiteral("Show Details"));
  ShowPointData = item(details, QStringLiteral("Show Node Data"));
  for (const char* t : {"Show BeamColumn/Truss/Damper/Bilinear Damper Data", "Show Panel Data", "Show Joint Data"})
    later(details, QString::fromLatin1(t));
  ShowAreaData1 = item(details, QStringLiteral("Show Area Data"));
  connect(ShowAreaData1, &QAction::triggered, this, &TMainForm::ShowAreaDataClick);
  later(MainPopupMenu, QStringLiteral("Assign Section"));
  later(MainPopupMenu, QStringLiteral("Assign Element Load"));
  QMenu* changeType = MainPopupMenu->addMenu(QStringLiteral("Change Type"));
  connect(item(changeType, QStringLiteral("Convert to BeamColumn")), &QAction::triggered, this,
          &TMainForm::ConvertToBCExecute);
  connect(item(changeType, QStringLiteral("Convert to Damper")), &QAction::triggered, this,
          &TMainForm::ConvertToDamperExecute);
  connect(item(changeType, QStringLiteral("Convert to Truss")), &QAction::triggered, this,
          &TMainForm::ConvertToTrussExecute);
  QMenu* popBC = MainPopupMenu->addMenu(QStringLiteral("Edit BeamColumn"));
  later(popBC, QStringLiteral("Assign Rigid End Zone"));
  connect(item(popBC, QStringLiteral("Assign Phi angle")), &QAction::triggered, this,
          &TMainForm::AssignElemPhiExecute);
  later(popBC, QStringLiteral("Modify Flexural Stiffness"));
  later(MainPopupMenu->addMenu(QStringLiteral("Edit Damper")), QStringLiteral("Assign Velocity-dependent Properties"));
  connect(item(MainPopupMenu, QStringLiteral("Rename Line Element")), &QAction::triggered, this,
          &TMainForm::RenameLineElementExecute);
  AddPanelElement = item(MainPopupMenu, QStringLiteral("Add Panel Element"));
  connect(AddPanelElement, &QAction::triggered, this, &TMainForm::AddPanelElementExecute);
  later(MainPopupMenu->addMenu(QStringLiteral("Edit Panel")), QStringLiteral("Assign Panel Element Properties"));
  later(MainPopupMenu->addMenu(QStringLiteral("Edit Joint Element")),
        QStringLiteral("Assign Joint Element Properties"));
  QMenu* geoNL = MainPopupMenu->addMenu(QStringLiteral("Set Geometric Nonlinear"));
  connect(item(geoNL, QStringLiteral("On")), &QAction::triggered, this, &TMainForm::On2Click);
  connect(item(geoNL, QStringLiteral("Off")), &QAction::triggered, this, &TMainForm::Off2Click);
  QMenu* outResp = MainPopupMenu->addMenu(QStringLiteral("Output Element Response"));
  connect(item(outResp, QStringLiteral("On")), &QAction::triggered, this, &TMainForm::On1Click);
  connect(item(outResp, QStringLiteral("Off")), &QAction::triggered, this, &TMainForm::Off1Click);
  QMenu* popGroup = MainPopupMenu->addMenu(QStringLiteral("Assign Group"));
  later(popGroup, QStringLiteral("Assign Force Group"));
  later(popGroup, QStringLiteral("Assign Energy Group"));
  ArrangeSecondaryNode = item(MainPopupMenu, QStringLiteral("Set node-to-element relationship"));
  AssignRigidDiaphragm = item(MainPopupMenu, QStringLiteral("Assign Constraint (Rigid Diaphragm)"));
  QMenu* popNode = MainPopupMenu->addMenu(QStringLiteral("Edit Node"));
  PopupAssignNodeForce = item(popNode, QStringLiteral("Assign Nodal Loads"));
  connect(PopupAssignNodeForce, &QAction::triggered, this, &TMainForm::AssignNodeForceExecute);
  PopupAssignNodeMass = item(popNode, QStringLiteral("Assign Nodal Mass"));
  connect(PopupAssignNodeMass, &QAction::triggered, this, &TMainForm::AssignNodeMassExecute);
  PopupAssignNodeDOF = item(popNode, QStringLiteral("Set Node Degrees of Freedom"));
  connect(PopupAssignNodeDOF, &QAction::triggered, this, &TMainForm::AssignNodeDOFExecute);
  PopupAssignNodalLinearSpring = item(popNode, QStringLiteral("Assign Nodal Linear Spring"));
  connect(item(popNode, QStringLiteral("Rename")), &QAction::triggered, this, &TMainForm::Rename1Click);
  QMenu* popGrid = MainPopupMenu->addMenu(QStringLiteral("Edit Grid"));
  PopupEditXZGridData = item(popGrid, QStringLiteral("Edit X - Z Grid Data"));
  PopupEditStoryGridData = item(popGrid, QStringLiteral("Edit Story Grid Data"));
  AddAREAAction = item(MainPopupMenu, QStringLiteral("Add AREA"));
  connect(AddAREAAction, &QAction::triggered, this, &TMainForm::AddAREAActionExecute);
  AssignAreaLoad = item(MainPopupMenu, QStringLiteral("Assign Area Load"));
  connect(AssignAreaLoad, &QAction::triggered, this, &TMainForm::AssignAreaLoadExecute);
  ConnectGeometryItems();
  ConnectElementAssignItems();
  ConnectNodeAndAreaWindows();
}

void TMainForm::BuildStatusBar() {
  const int widths[4] = {450, 250, 210, 50};
  for (int i = 0; i < 4; ++i) {
    statusPanels_[i] = new QLabel(this);
    statusPanels_[i]->setFixedWidth(widths[i]);
    statusPanels_[i]->setFrameShape(QFrame::Panel);
    statusPanels_[i]->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(statusPanels_[i]);
  }
  statusPanels_[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  statusPanels_[3]->setMinimumWidth(50);
  statusPanels_[3]->setMaximumWidth(QWIDGETSIZE_MAX);
  ShowStatusWithoutModel();
  SetStatusText(3, kPoweredBy);
}

void TMainForm::ShowStatusWithoutModel() {
  SetStatusText(0, QStringLiteral("Mode"));
  SetStatusText(1, QString());
  SetStatusText(2, QString());
}

QString TMainForm::StatusText(int panel) const { return statusPanels_[panel]->text(); }

void TMainForm::SetStatusText(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

// ---------------------------------------------------------------------------
// Views and shared services

void TMainForm::New1Click() {
  FillViewPlaneList();
  SelectViewPlane();
  UpdatePlaneSelection();
  RefreshViews();

  // The plane view fits the grid scale to its client area; the 3D view then
  // takes its first zoom from that scale.
  PlaneView = new TChildForm(this);
  View3D = new TOpenGLForm(this);
  // A view makes its framebuffer as soon as it has a size in a shown
  // window, and anew at every resize; without a size until its window
  // stands at its tile, each makes one, at its size.
  PlaneView->resize(0, 0);
  View3D->resize(0, 0);
  QMdiSubWindow* sub3D = MdiArea->addSubWindow(View3D);
  QMdiSubWindow* subPlane = MdiArea->addSubWindow(PlaneView);
  Vertical1Click();
  sub3D->show();
  subPlane->show();
  // The plane view sets the tolerances for its scale when it is made.
  ResetTolerances();
  Vertical1Click();

  RenewSearchWindow();
}

void TMainForm::Vertical1Click() {
  // Side by side, each the full height of the frame.
  const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
  if (windows.isEmpty()) return;
  const int width = MdiArea->viewport()->width() / windows.size();
  const int height = MdiArea->viewport()->height();
  int x = 0;
  for (QMdiSubWindow* w : windows) {
    // A window not shown yet (a new view's) is placed for its first showing.
    if (!w->isHidden()) w->showNormal();
    w->setGeometry(x, 0, width, height);
    x += width;
  }
}

void TMainForm::Horizontal1Click() {
  const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
  if (windows.isEmpty()) return;
  const int width = MdiArea->viewport()->width();
  const int height = MdiArea->viewport()->height() / windows.size();
  int y = 0;
  for (QMdiSubWindow* w : windows) {
    w->showNormal();
    w->setGeometry(0, y, width, height);
    y += height;
  }
}

void TMainForm::Exit1Click() {
  StopTimers();
  close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // With a project open, the views ask before the program ends.
  if ((PlaneView || View3D) && !ConfirmViewClose() && (PlaneView || View3D)) {
    event->ignore();
    return;
  }
  event->accept();
}

void TMainForm::RefreshViews() {
  NoteSceneChange();
  ShowSelectionSummary();
  if (View3D) View3D->FormPaint();
  if (PlaneView) PlaneView->FormPaint();
}

void TMainForm::RepaintViews() {
  ShowSelectionSummary();
  if (View3D) View3D->FormPaintMarks();
  if (PlaneView) PlaneView->FormPaintMarks();
}

void TMainForm::UpdateSaveButton() {
  if (ProjectFileExists(session.projectPath)) SpeedButton27->setEnabled(true);
}

void TMainForm::ClearCommandHistory() {
  CommandHistoryCenter::Instance()->Clear();
}

void TMainForm::FreeResultReaders() {
  // The playbacks stop and the result dialogs close before their readers go.
  StopTimers();
  CloseResultDialogs();
  Results.FreeResultReaders();
}

void TMainForm::ResetModel() {
  // Every window beside this one shows or edits the model that goes now:
  // they close first, while what they show is still there.
  emit ModelReset();
  // The reset frees the groups: the group display must not keep them.
  ShownGroups.clear();
  // Elements and areas hang on nodes: without nodes the model is small.
  const bool bigFree = !nodeDB_->IsEmpty();
  session.ResetModel();
  // The model was freed piece by piece; the heap hands its free pages back
  // to the system, or the process would keep the closed model's memory.
  // (Walking the heap costs time: a reset of an empty model, as before a
  // file is read after Close All, leaves it alone.)
  if (bigFree) malloc_trim(0);
}

void TMainForm::ResetTolerances() {
  const bool beamSpan = ::ResetTolerances(session);
  BeamSpanLoad1->setChecked(beamSpan);
  NodalLoad1->setChecked(!beamSpan);
}

void TMainForm::StopTimers() {
  Timer1.stop();
  Timer2.stop();
  Timer3.stop();
}

bool TMainForm::ConfirmViewClose() {
  StopTimers();
  if (session.projectClosed) return true;
  if (!UserPort::Current().Confirm("Do you want to close the project?", kPleaseNote)) return false;
  CloseAllExecute();
  return false;
}

// ---------------------------------------------------------------------------
// Selection

void TMainForm::DeselectAll() { selection.DeselectAll(); }

void TMainForm::SpeedButton20Click() {
  selection.ClearLists();
  // Only the selection changed: the views draw the marks (none now) over
  // the pictures they kept, as after a pick.
  RepaintViews();
}

void TMainForm::ShowSelectionSummary() {
  const std::string summary = selection.Summary();
  // A result display keeps its text while nothing is selected: a playback
  // repaints at every step.
  if (summary.empty() && ResultDisplayShown())
    SetStatusText(0, DisplayText());
  else
    SetStatusText(0, QString::fromStdString(summary));
}

void TMainForm::UpdatePlaneSelection() { selection.UpdatePlaneSelection(); }

// ---------------------------------------------------------------------------
// Units

void TMainForm::UnitComboBoxChange() {
  const QString text = UnitComboBox->currentText();
  UnitText::Apply(text.toStdString());
  SetStatusText(3, QString::fromStdString(UnitText::StatusText(text.toStdString())));
}

void TMainForm::ShowCurrentUnits() {
  std::string text;
  if (UnitText::Current(text)) UnitComboBox->setCurrentText(QString::fromStdString(text));
}

void TMainForm::ApplyUnitText(const QString& text) {
  UnitComboBox->setCurrentText(text);
  UnitComboBoxChange();
}

// ---------------------------------------------------------------------------
// Modes

bool TMainForm::IsDrawMode() const {
  for (const QToolButton* b : {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton,
                               AddDamperSpeedButton, AddPanelSpeedButton, AddAREASpeedButton})
    if (b->isChecked()) return true;
  return false;
}

void TMainForm::ReleaseDrawButtons() {
  for (QToolButton* b : {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton, AddDamperSpeedButton})
    b->setChecked(false);
}

void TMainForm::ShowPickMode(Qt::CursorShape cursor, const QString& mode) {
  PlaneView->setCursor(cursor);
  SetStatusText(0, mode);
  SetStatusText(1, QString());
  SetStatusText(2, QString());
}

void TMainForm::SelectSpeedButtonClick() {
  if (PlaneView) ShowPickMode(Qt::ArrowCursor, QStringLiteral("Select"));
}

void TMainForm::AddBeamColumnSpeedButtonClick() {
  if (PlaneView) ShowPickMode(Qt::CrossCursor, QStringLiteral("Create Elements or Nodes"));
}

void TMainForm::RBSpeedButtonClick() {
  if (View3D && PlaneView) ShowPickMode(Qt::SizeAllCursor, QStringLiteral("Rubber Band"));
}

// ---------------------------------------------------------------------------
// Planes

void TMainForm::FillViewPlaneList() {
  ShowPlaneComboBox->clear();
  for (const std::string& entry : ViewPlaneChoice::Entries(*gridDB_))
    ShowPlaneComboBox->addItem(NameText::Shown(entry));
  if (ShowPlaneComboBox->count() > 0) ShowPlaneComboBox->setCurrentIndex(0);
}

void TMainForm::SelectViewPlane() {
  const QString text = ShowPlaneComboBox->currentText();
  if (!ViewPlaneChoice::Apply(NameText::Bytes(text), *gridDB_, *elementDB_, *constraintDB_)) return;
  ShowPlaneComboBox->setEditText(text);
  if (PlaneView) PlaneView->setWindowTitle(NameText::Shown(ViewPlaneChoice::Caption(NameText::Bytes(text))));
}

void TMainForm::ShowPlaneComboBoxChange() {
  SelectViewPlane();
  UpdatePlaneSelection();
  RefreshViews();
}

// ---------------------------------------------------------------------------
// File commands

void TMainForm::ShowNoProject() {
  session.ClearProjectPath();
  setWindowTitle(kCaption);
}

namespace {

// Writes the backup copy of a model file that opens, and of no other: the
// copy begins once the reader tells that it holds the whole file, and runs
// while the model is read (both only read the file, so the copy and its
// wait for the disk add nothing to the time the opening takes); it takes
// its name only once the opening has succeeded. A file the reader refuses
// (too big for the memory, say) is never copied.
class BackupCopyOfOpenedFile {
 public:
  explicit BackupCopyOfOpenedFile(std::string path) : path(std::move(path)) {
    previous = ModelFileIO::InstallTakenFileListener([this](const std::string& taken) {
      if (taken == this->path) Start();
    });
  }
  BackupCopyOfOpenedFile(const BackupCopyOfOpenedFile&) = delete;
  BackupCopyOfOpenedFile& operator=(const BackupCopyOfOpenedFile&) = delete;
  ~BackupCopyOfOpenedFile() {
    Decide(false);
    if (thread.joinable()) thread.join();
    ModelFileIO::InstallTakenFileListener(std::move(previous));
  }

  // After the reading: the copy of a file that opened is made (now, if the
  // reader did not tell that it held the file) and waited for, and the
  // user is told when it could not be written (a full disk, a folder he may
  // not write), as the echo log's failure is told; the copy of a file that
  // did not open is not kept.
  void Finish(bool opened) {
    if (opened) Start();
    Decide(opened);
    if (thread.joinable()) thread.join();
    if (opened && deferred) Copy();
    if (opened && !copied) UserPort::Current().Notify(kBackupCopyNotWritten + error);
  }

 private:
  void Start() {
    if (started) return;
    started = true;
    try {
      thread = std::jthread([this] { Copy(); });
    } catch (const std::system_error&) {
      deferred = true;  // made by Finish, once the opening is known
    }
  }
  void Copy() {
    try {
      copied = MakeBackupCopy(path, &error, [this] {
        std::unique_lock<std::mutex> lock(mutex);
        decision.wait(lock, [this] { return decided; });
        return keep;
      });
    } catch (...) {
      copied = false;
      error = FileFailureText("write", path + "_COPY", ExceptionCause(std::current_exception()));
    }
  }
  void Decide(bool opened) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (decided) return;
      decided = true;
      keep = opened;
    }
    decision.notify_all();
  }

  std::string path;
  ModelFileIO::FileListener previous;
  bool started = false;
  bool deferred = false;
  bool copied = true;
  std::string error;
  std::mutex mutex;
  std::condition_variable decision;
  bool decided = false;
  bool keep = false;
  std::jthread thread;  // last: it is joined before the rest goes
};

}  // namespace

void TMainForm::DataReadExecute() {
  // A refusal leaves the screen as it was: the result display, the result
  // readers and the selection stay.
  if (View3D || PlaneView) {
    UserPort::Current().Notify(kModelOpenNotice + std::string("opening another."));
    return;
  }
  SpeedButton9Click();
  FreeResultReaders();
  session.ClearProjectPath();

  const QString chosen = ChooseOpenFile();
  if (chosen.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string path = chosen.toStdString();
  const ModelFileKind kind = ChooseModelFileKind(path);
  if (kind == ModelFileKind::Unknown) {
    QApplication::restoreOverrideCursor();
    UserPort::Current().Notify(kNotInputFile);
    return;
  }
  if (!LeavesRoomForCompanionFiles(path)) UserPort::Current().Notify(NoRoomForCompanionFilesNotice(path, kind));
  BackupCopyOfOpenedFile backup(path);
  const bool opened = OpenModelFile(path, kind, QStringLiteral("VORTAN - ") + chosen);
  QApplication::restoreOverrideCursor();
  backup.Finish(opened);
}

void TMainForm::ReopenClick() {
  // A model imported from a SAP2000 file and not saved since is imported
  // again from that file.
  const std::string path = session.importedFrom.empty() ? session.projectPath : session.importedFrom;
  // Reopen reads the file again only while no model is open; each refusal
  // says why and leaves the screen and the result readers as they were.
  if (PlaneView) {
    UserPort::Current().Notify("A model is open: Reopen reads a model file only when no model is open.");
    return;
  }
  FreeResultReaders();
  if (path.empty()) {
    UserPort::Current().Notify("There is no model file to reopen.");
    return;
  }
  if (!ProjectFileExists(path)) {
    UserPort::Current().Notify("The model file " + path + " does not exist any more.");
    return;
  }
  const ModelFileKind kind = ChooseModelFileKind(path);
  if (kind == ModelFileKind::Unknown) {
    UserPort::Current().Notify(kNotInputFile);
    return;
  }
  if (!LeavesRoomForCompanionFiles(path)) UserPort::Current().Notify(NoRoomForCompanionFilesNotice(path, kind));
  const QString prefix = kind == ModelFileKind::Project ? QStringLiteral("VORTAN - ") : QStringLiteral("KELMIR - ");
  BackupCopyOfOpenedFile backup(path);
  backup.Finish(OpenModelFile(path, kind, prefix + QString::fromStdString(path)));
}

bool TMainForm::OpenModelFile(const std::string& path, ModelFileKind kind, const QString& caption) {
  DeselectAll();
  ResetModel();
  ShowPlaneComboBox->clear();
  ShowPlaneComboBox->setCurrentText(QString());

  const bool project = kind == ModelFileKind::Project;
  if (project) {
    session.SetProjectPath(path);
  } else {
    // The project that an import becomes sits beside the imported file and
    // is never the imported file itself.
    session.SetProjectPath(ImportedProjectPath(path));
  }
  setWindowTitle(caption);

  ModelFileReader* reader = project ? ModelFileIO::ProjectReader() : ModelFileIO::Sap2000Reader();
  double seconds = 0;
  ModelReadOutcome outcome;
  if (reader) {
    ReadingTime reading;
    outcome = reader->Read(path);
    seconds = reading.Seconds();
  }

  if (!outcome.opened) {
    // Nothing was read: no project is left open. The readers say which file
    // they could not open; without a reader the window says it.
    if (!reader) UserPort::Current().Notify("Cannot read the file " + path);
    ResetModel();
    ShowNoProject();
    return false;
  }
  // The model as read is the saved state (an import has no project file
  // yet); a quick generation below is a change.
  if (project)
    unsavedChanges.MarkSaved();
  else
    unsavedChanges.MarkNeverSaved();
  const SessionState& read = ModelSession::Instance()->state;
  if (project) {
    session.areaLoadMode = LoadCaseFactory::Instance()->areaLoadMode;
  } else {
    session.importedFrom = path;
  }
  setWindowTitle(windowTitle() + QStringLiteral("  [") + QString::fromStdString(MainFormNumber(seconds)) +
                 QStringLiteral(" sec.]"));
  if (!gridDB_->IsEmpty() && nodeDB_->IsEmpty() &&
      UserPort::Current().Confirm("Quickly Initialize Model?", kPleaseNote))
    QuickModelGeneration();
  ApplyUnitText(QString::fromStdString(read.forceUnitWord + "-" + read.lengthUnitWord));
  if (!gridDB_->HasGrid()) display.DisplayGrid = false;
  ResetTolerances();
  // The views are made, tiled and switched to the structure display before
  // they draw: one first picture each, not one for every step.
  MdiArea->setUpdatesEnabled(false);
  New1Click();
  ShowReadStructure();
  MdiArea->setUpdatesEnabled(true);
  SpeedButton9->setChecked(true);
  session.projectClosed = false;
  // A reader that reports an incomplete read without marking the session
  // still gets the question before a Save overwrites the file.
  if (!outcome.complete) ModelSession::Instance()->state.readIncompletely = true;
  return true;
}

void TMainForm::NewFileSpeedButtonClick() {
  // A refusal leaves the screen as it was.
  if (View3D || PlaneView) {
    UserPort::Current().Notify(kModelOpenNotice + std::string("starting a new model."));
    return;
  }
  SpeedButton9Click();
  // The title is asked first: Cancel ends New Model with nothing changed.
  const std::optional<QString> title = AskTitle();
  if (!title) return;
  session.ClearProjectPath();
  ModelSession::Instance()->state.title.clear();
  if (IsDrawMode()) {
    SelectSpeedButtonClick();
    ReleaseDrawButtons();
    SetModeButtonDown(SelectSpeedButton);
  }
  FreeResultReaders();
  DeselectAll();
  ResetModel();
  unsavedChanges.MarkNeverSaved();
  ModelSession::Instance()->state.title = title->toStdString();

  // The notice comes before the grid dialog, which stays on top and would
  // otherwise cover it.
  UserPort::Current().Notify("Please define units of the system!");
  auto* grid = new TGridForm(this);
  grid->MainForm = this;
  ShowAbove(grid);
}

bool TMainForm::WriteProject(const std::string& path) {
  if (!SaveProjectFile(path, session)) return false;
  ClearCommandHistory();
  unsavedChanges.MarkSaved();
  return true;
}

bool TMainForm::SpeedButton27Click() {
  // An import not yet saved: Save asks for a name, so that nothing is
  // written over an unrelated file.
  if (!session.importedFrom.empty() && PlaneView && View3D) return DataSaveExecute();
  // A model without a file (a new model, or one whose file is gone): Save
  // asks for a name, as Save as does.
  if (PlaneView && View3D && !ProjectFileExists(session.projectPath)) return DataSaveExecute();
  if (!CanSaveProject(session.projectPath, PlaneView != nullptr, View3D != nullptr)) return false;
  FreeResultReaders();
  if (!ConfirmSaveOfIncompleteRead(session.projectPath)) return false;
  return WriteProject(session.projectPath);
}

bool TMainForm::DataSaveExecute() {
  if (!PlaneView) return false;
  MousePressed = false;
  FreeResultReaders();
  const QString chosen = ChooseSaveFile();
  if (chosen.isEmpty()) return false;
  const std::string path = WithIptExtension(chosen.toStdString());
  if (!session.importedFrom.empty() && path == session.importedFrom) {
    UserPort::Current().Notify("The imported file is not replaced: " + path);
    return false;
  }
  if (ReplacesFileRead(path, session) && !ConfirmSaveOfIncompleteRead(path)) return false;

  UserPort::Current().ProgressBegin("Save as", 100);
  QElapsedTimer clock;
  clock.start();
  const bool written = WriteProject(path);
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  UserPort::Current().ProgressStep(100);
  UserPort::Current().ProgressEnd();
  if (!written) return false;

  session.SetProjectPath(path);
  setWindowTitle(QStringLiteral("KELMIR - ") + QString::fromStdString(path) + QStringLiteral("  [") +
                 QString::fromStdString(MainFormNumber(seconds)) + QStringLiteral(" sec.]"));
  UpdateSaveButton();
  return true;
}

bool TMainForm::CloseAllExecute() {
  StopTimers();
  if (!UserPort::Current().Confirm("Close All?", kPleaseNote)) return false;
  if (!session.projectClosed && unsavedChanges.Changed()) {
    switch (UserPort::Current().AskToSave("Save the changes to the model before closing?", kPleaseNote)) {
      case UserPort::SaveAnswer::kCancel:
        return false;
      case UserPort::SaveAnswer::kSave:
        // A save that fails or is cancelled closes nothing.
        if (!SaveBeforeClosing()) return false;
        break;
      case UserPort::SaveAnswer::kDiscard:
        break;
    }
  }
  session.projectClosed = true;
  unsavedChanges.Forget();
  DeselectAll();
  FreeResultReaders();
  ResetModel();
  for (QWidget* view : {static_cast<QWidget*>(View3D.data()), static_cast<QWidget*>(PlaneView.data())}) {
    if (!view) continue;
    // The views go later, with their pictures and windows; their memory
    // goes back too, once all of it is free.
    connect(view, &QObject::destroyed, &trimAfterClose_, qOverload<>(&QTimer::start));
    auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    if (sub) {
      MdiArea->removeSubWindow(sub);
      sub->hide();
      sub->deleteLater();
    } else {
      view->hide();
      view->deleteLater();
    }
  }
  View3D = nullptr;
  PlaneView = nullptr;
  ShowNoProject();
  SetModeButtonDown(SpeedButton24);
  // Without a model no result is shown: the structure display and its
  // button, the result panels emptied.
  ModeShapeMode = DeformedShapeMode = HingeMode = GroupMode = false;
  StructureMode = true;
  ShowDisplay();
  // Nothing of the closed model is left on screen, nor in the status bar:
  // it reads as at start.
  ShowStatusWithoutModel();
  SetStatusText(3, kPoweredBy);
  return true;
}

bool TMainForm::SaveBeforeClosing() {
  if (!session.projectPath.empty() && ProjectFileExists(session.projectPath) && session.importedFrom.empty())
    return SpeedButton27Click();
  return DataSaveExecute();
}

void TMainForm::SpeedButton18Click() {
  if (IsDrawMode()) {
    SelectSpeedButtonClick();
    SetModeButtonDown(SelectSpeedButton);
  }
  const QString chosen = ChooseOpenFile();
  if (chosen.isEmpty()) return;
  UpdateSaveButton();
  OpenTextFile(chosen.toStdString());
}

std::function<std::int64_t()> TMainForm::ReadingClock = [] {
  static const QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<std::int64_t>(started.elapsed());
};

std::function<bool(const std::string&)> TMainForm::OpenTextFile = [](const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
};

void TMainForm::QuickModelGeneration1Click() {
  if (!QuickModelCanStart(PlaneView && View3D)) return;
  if (ShowPlaneComboBox->count() > 0) ShowPlaneComboBox->setCurrentIndex(0);
  ShowPlaneComboBoxChange();
  if (!UserPort::Current().Confirm("Quickly Initialize Model?", "Please note")) return;
  QuickModelGeneration();
  ShowPlaneComboBoxChange();
  SpeedButton9Click();
}

void TMainForm::Tolerance1Click() {
  auto* form = new TSetToleranceForm(this);
  form->MainForm = this;
  ShowAbove(form);
}

void TMainForm::ContactUs1Click() {
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Contact us"));
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new QLabel(QStringLiteral(
      "KELMIR\n\nPre- and post-processor of the inelastic structural solver VORTAN:\n"
      "build a 3D model of a building frame, save it as the solver's input file,\n"
      "run the solver and look at its results."), dialog));
  auto* close = new QPushButton(QStringLiteral("Close"), dialog);
  connect(close, &QPushButton::clicked, dialog, &QDialog::close);
  layout->addWidget(close);
  ShowAbove(dialog);
}
