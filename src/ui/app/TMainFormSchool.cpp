// The school-building actions of the main window: preparing the TRASKEL
// run, restoring parent sections, making selected sections elastic or free
// of shear failure, and opening the files TRASKEL writes. All of them are
// hidden controls.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/school/TSetSchoolHingePropertyForm.h"
#include "editing/SchoolBuildingActions.h"
#include "model/ElementDB.h"
#include "model/SceneRevision.h"
#include "properties/ForceGpDB.h"
#include "util/UserPort.h"
#include "views/plane/TChildForm.h"

// Gives an empty string while the project has no path, which SpeedButton32Click reads as "not
// saved yet". Otherwise it is the session's result stem, which the school actions below hand on to
// find their files.
std::string TMainForm::InputStem() const { return session.projectPath.empty() ? std::string() : session.resultStem; }

// Runs once the menu bar and MainPopupMenu exist, since the popup menu is used without a null
// check. The toolbar and the Analyze menu are looked up instead: if one is not found, its actions
// are not made here.
void TMainForm::BuildSchoolActions() {
  if (auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBar1"))) {
    SpeedButton32 = bar->addAction(QStringLiteral("Prepare the School-Building Run"));
    SpeedButton33 = bar->addAction(QStringLiteral("Restore the Parent Sections"));
    SpeedButton32->setVisible(false);
    SpeedButton33->setVisible(false);
    connect(SpeedButton32, &QAction::triggered, this, &TMainForm::SpeedButton32Click);
    connect(SpeedButton33, &QAction::triggered, this, &TMainForm::SpeedButton33Click);
  }
  ModifySectionforSchoolBuildings1 = MainPopupMenu->addMenu(QStringLiteral("Modify the Sections for School Buildings"));
  // A submenu is hidden through the action that stands for it in its parent, which takes the two
  // entries inside with it.
  ModifySectionforSchoolBuildings1->menuAction()->setVisible(false);
  Elastic1 = ModifySectionforSchoolBuildings1->addAction(QStringLiteral("Elastic (TRASKEL Only)"));
  WOShearFailure1 = ModifySectionforSchoolBuildings1->addAction(QStringLiteral("W/O Shear Failure (TRASKEL Only)"));
  connect(Elastic1, &QAction::triggered, this, &TMainForm::Elastic1Click);
  connect(WOShearFailure1, &QAction::triggered, this, &TMainForm::WOShearFailure1Click);
  QMenu* analyze = nullptr;
  // The match is on the exact title, so renaming that menu, or giving it a "&" shortcut mark,
  // would leave the TRASKEL entries out.
  for (QAction* a : menuBar()->actions())
    if (a->menu() && a->text() == QStringLiteral("Analyze")) analyze = a->menu();
  if (analyze) {
    N30 = analyze->addSeparator();
    Lateral1 = analyze->addAction(QStringLiteral("Check the Lateral Capacity [TRASKEL]"));
    HingeProperties1 = analyze->addAction(QStringLiteral("Check the Hinge Properties [TRASKEL]"));
    // The separator is hidden along with its entries, otherwise a bare line would end the menu.
    for (QAction* a : {N30, Lateral1, HingeProperties1}) a->setVisible(false);
    connect(Lateral1, &QAction::triggered, this, &TMainForm::Lateral1Click);
    connect(HingeProperties1, &QAction::triggered, this, &TMainForm::HingeProperties1Click);
  }
}

void TMainForm::SpeedButton32Click() {
  if (InputStem().empty()) {
    UserPort::Current().Notify(kSaveAsInputFirst);
    return;
  }
  RunMRFGravityAnalysis1Click();
  auto* window = new TSetSchoolHingePropertyForm(this);
  // A plain widget with a parent is drawn inside that parent. This flag makes it a window of its
  // own while the main window still owns it.
  window->setWindowFlag(Qt::Window);
  SetSchoolHingePropertyForm = window;
  window->ForceGroupComboBox->clear();
  for (const std::string& name : ForceGpDB::Instance()->GetGroupNames())
    window->ForceGroupComboBox->addItem(NameText::Shown(name));
  // A combo box selects its first item when items are added to an empty list, so the choice and
  // the text are cleared afterwards. The window then opens with no force group preset.
  window->ForceGroupComboBox->setCurrentIndex(-1);
  window->ForceGroupComboBox->setEditText(QString());
  window->ShowCentred();
}

void TMainForm::SpeedButton33Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool restored = RestoreSchoolParentSections(InputStem(), *ElementDB::Instance());
  // Override cursors are stacked, so the restore stands before the early return and balances the
  // set on both paths.
  QApplication::restoreOverrideCursor();
  if (!restored) return;
  NoteSceneChange();
  if (PlaneView) PlaneView->FormPaint();
}

// The history clearing is handed over as a callback, so the called function decides whether and
// when it runs. The views are refreshed only when it returns true.
void TMainForm::Elastic1Click() {
  if (ChangeSelectedSchoolSections(selection, SchoolSectionChange::Elastic, [this] { ClearCommandHistory(); }))
    RefreshViews();
}

void TMainForm::WOShearFailure1Click() {
  if (ChangeSelectedSchoolSections(selection, SchoolSectionChange::WithoutShearFailure,
                                   [this] { ClearCommandHistory(); }))
    RefreshViews();
}

void TMainForm::Lateral1Click() { OpenTraskelFile(InputStem(), kLateralCapacityFile, OpenTextFile); }

void TMainForm::HingeProperties1Click() { OpenTraskelFile(InputStem(), kHingePropertiesFile, OpenTextFile); }
