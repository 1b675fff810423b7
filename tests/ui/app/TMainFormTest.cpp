/*
 * Checks the main window as it stands right after construction: its registries, display defaults,
 * status bar, tool buttons, menu keys and selection summary. The first two tests build a bare
 * TMainForm, while the rest take a ready one from the fixture and drive it through its actions and
 * buttons as a user would. Actions are found by their text, so a renamed menu item makes a lookup
 * return null. Expectations are read back from the form and from the singletons it shares with the
 * model, such as ElementDB and LoadCaseFactory.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QPushButton>
#include <QDialog>
#include <gtest/gtest.h>
#include <set>

#include "properties/OutputSettings.h"
#include "ui/MainFormFixture.h"
#include "app/TMainForm.h"
#include "files/ModelSession.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/LoadCaseFactory.h"
#include "util/UserPort.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// Every action of the window, in the menus or on the window itself.
QList<QAction*> AllActions(TMainForm& form) { return form.findChildren<QAction*>(); }

// The action of that text; a menu or key action before a tool-bar twin.
QAction* ActionWithText(TMainForm& form, const QString& text) {
  QAction* found = nullptr;
  for (QAction* a : AllActions(form)) {
    if (a->text() != text) continue;
    // A match with a shortcut wins at once, wherever it stands in the list. Without one, the first
    // match is kept, and null comes back when no action has the text. The comparison is exact, so
    // "Save" does not find "Save as".
    if (!a->shortcut().isEmpty()) return a;
    if (!found) found = a;
  }
  return found;
}

// The search for menus is recursive, so an item of a submenu counts as well as one of a top menu.
bool InAnyMenu(TMainForm& form, QAction* action) {
  for (QMenu* m : form.findChildren<QMenu*>())
    if (m->actions().contains(action)) return true;
  return false;
}

}  // namespace

TEST(TMainFormTest, ShowsTheMainFrameCaptionedKelmir) {
  TMainForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("KELMIR"));
}

TEST(TMainFormTest, InstallsItsUserPortWhileItLives) {
  UserPort* before = &UserPort::Current();
  {
    // The inner block ends the form's life before the last check, which needs the earlier port
    // back in place, compared by address.
    TMainForm form;
    EXPECT_NE(&UserPort::Current(), before);
  }
  EXPECT_EQ(&UserPort::Current(), before);
}

using MainFormStartTest = MainFormFixture;

TEST_F(MainFormStartTest, FetchesTheRegistriesInOrderAndSetsTheDisplayDefaults) {
  const std::vector<std::string> order{"GridDB", "ElementDB", "NodeDB", "UnitControlCenter",
                                       "MaterialFlyweightFactory", "SectionFlyweightFactory", "AnalysisFactory",
                                       "CommandHistoryCenter", "LoadCaseFactory", "REZFactory",
                                       "InteractionSurfaceDB", "ForceGpDB", "EnergyGpDB", "ConstraintDB",
                                       "RecorderDB", "VelocityDepPropertiesFactory",
                                       "JointElementPropertiesFactory", "PanelElementPropertiesFactory"};
  // The whole vector is compared, so a registry that is added, dropped or fetched in another order
  // fails here.
  EXPECT_EQ(form->registryOrder, order);
  EXPECT_GT(GridDB::Instance()->clientWidth, 0);

  EXPECT_TRUE(form->StructureMode);
  EXPECT_FALSE(form->ModeShapeMode || form->DeformedShapeMode || form->HingeMode || form->GroupMode);
  EXPECT_EQ(form->ElementSearchOption, 2);
  EXPECT_EQ(form->NodeSearchOption, 2);
  EXPECT_EQ(form->PickAperture, 5.0);
  EXPECT_EQ(form->MinimumElementLength, 0.001);
  EXPECT_EQ(form->ResultChunkBudget, 700000);
  EXPECT_TRUE(form->display.DisplayGrid);
  EXPECT_EQ(ModelSession::Instance()->state.geometricNL, 1);
  EXPECT_EQ(OutputSettings::Instance()->nodeInterval, 1);
  EXPECT_TRUE(OutputSettings::Instance()->solverOutputOn);
  EXPECT_EQ(form->session.areaLoadMode, "BY_BEAN_SPAN_LOAD");
  // The mode is held both in the form's session and in the load case registry, and the two must
  // start out equal.
  EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_BEAN_SPAN_LOAD");
  EXPECT_TRUE(form->session.projectClosed);
  EXPECT_TRUE(form->session.projectPath.empty());
  EXPECT_EQ(ElementDB::Instance()->GetViewType(), kPlaneX);
  EXPECT_EQ(ElementDB::Instance()->planeIndex, 1);
  EXPECT_EQ(form->windowTitle(), "KELMIR");
  EXPECT_FALSE(form->PlaneView);
  EXPECT_FALSE(form->View3D);
  for (QTimer* t : {&form->Timer1, &form->Timer2, &form->Timer3}) {
    EXPECT_FALSE(t->isActive());
    // QTimer counts in milliseconds; the interval is set at the start although no timer runs yet.
    EXPECT_EQ(t->interval(), 20);
  }
}

TEST_F(MainFormStartTest, StatusBarUnitSelectorModesAndSnapsAtStart) {
  EXPECT_EQ(form->StatusText(0), "Mode");
  EXPECT_EQ(form->StatusText(1), "");
  EXPECT_EQ(form->StatusText(2), "");
  EXPECT_EQ(form->StatusText(3), "Powered by KELMIR");

  EXPECT_EQ(form->UnitComboBox->currentText(), "kgf-m");
  EXPECT_FALSE(form->UnitComboBox->isEnabled());
  // A widget of an unshown window is never visible, so the form must be on screen before the
  // selector's hidden state means anything.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_FALSE(form->UnitComboBox->isVisible());

  EXPECT_TRUE(form->SpeedButton24->isChecked());
  int down = 0;
  // Each checked button adds 1. As SpeedButton24 is known to be down, a total of 1 proves that no
  // other button is.
  for (QToolButton* b : form->findChildren<QToolButton*>()) down += b->isCheckable() && b->isChecked();
  EXPECT_EQ(down, 1);
  EXPECT_TRUE(form->SanptoGridIntersections1->isChecked());
  EXPECT_TRUE(form->SnaptoNodes1->isChecked());
  form->SnaptoNodes1->trigger();
  // The second trigger undoes the first, so the item ends checked, as it began.
  form->SnaptoNodes1->trigger();
  EXPECT_TRUE(form->SnaptoNodes1->isChecked());

  // With nothing selected the refresh writes the empty summary.
  form->RefreshViews();
  EXPECT_EQ(form->StatusText(0), "");
}

TEST_F(MainFormStartTest, ModeButtonsAreExclusiveAndMayAllBeUp) {
  form->AddBeamColumnSpeedButton->click();
  EXPECT_TRUE(form->AddBeamColumnSpeedButton->isChecked());
  EXPECT_FALSE(form->SpeedButton24->isChecked());
  EXPECT_TRUE(form->IsDrawMode());
  // Clicking the button that is down releases it, which a plain exclusive QButtonGroup would
  // refuse; no button takes its place.
  form->AddBeamColumnSpeedButton->click();
  EXPECT_FALSE(form->AddBeamColumnSpeedButton->isChecked());
  EXPECT_FALSE(form->IsDrawMode());
  for (QToolButton* b : form->findChildren<QToolButton*>()) EXPECT_FALSE(b->isCheckable() && b->isChecked());

  // Select > Point with no project: the button goes down, no status text.
  form->SetStatusText(0, "Mode");
  ActionWithText(*form, "Point")->trigger();
  EXPECT_TRUE(form->SelectSpeedButton->isChecked());
  EXPECT_EQ(form->StatusText(0), "Mode");

  form->AddPanelSpeedButton->click();
  form->ReleaseDrawButtons();  // leaves the panel and AREA buttons alone
  EXPECT_TRUE(form->AddPanelSpeedButton->isChecked());
}

TEST_F(MainFormStartTest, MenuKeysAreUniqueAndHiddenItemsKeepTheirs) {
  struct Key {
    const char* text;
    QKeySequence key;
  } keys[] = {
      {"Open", QKeySequence("Ctrl+O")},           {"New Model", QKeySequence("Ctrl+N")},
      {"Reopen", QKeySequence("Ctrl+R")},         {"Save as", QKeySequence("Ctrl+S")},
      {"Save", QKeySequence("F12")},              {"Close All", QKeySequence("Ctrl+Shift+F12")},
      {"Exit", QKeySequence("Shift+F4")},         {"Edit Inclined Plane", QKeySequence("Ctrl+F3")},
      {"Intersecting Line", QKeySequence("Ctrl+Alt+I")}, {"Set Display Items", QKeySequence("Ctrl+I")},
      {"Quick Model Generation", QKeySequence("Ctrl+Alt+G")}, {"Deselect", QKeySequence("Ctrl+Alt+D")},
      {"Deformed Shape", QKeySequence("Shift+F5")}, {"Vertical", QKeySequence("Shift+F11")},
  };
  for (const Key& k : keys) {
    // Tool-bar twins may share these texts, and the lookup's preference for an action with a
    // shortcut picks the one under test.
    QAction* a = ActionWithText(*form, k.text);
    ASSERT_NE(a, nullptr) << k.text;
    EXPECT_EQ(a->shortcut(), k.key) << k.text;
  }
  // The loop above has already asserted that these three exist. A null action would be in no menu
  // and would pass this check unnoticed.
  for (const char* text : {"Edit Inclined Plane", "Intersecting Line", "Set Display Items"})
    EXPECT_FALSE(InAnyMenu(*form, ActionWithText(*form, text))) << text;
  EXPECT_TRUE(ActionWithText(*form, "Mode Shape")->shortcut().isEmpty());

  std::set<QString> seen;
  for (QAction* a : AllActions(*form)) {
    if (a->shortcut().isEmpty()) continue;
    // Inserting a key a second time gives false. Qt treats a shortcut shared by two enabled
    // actions of a window as ambiguous and triggers neither.
    EXPECT_TRUE(seen.insert(a->shortcut().toString()).second) << a->shortcut().toString().toStdString();
  }
  // Every window the menus name exists: at the start only Save (no project
  // yet) is disabled, besides the hidden school-building items.
  for (QAction* a : AllActions(*form)) {
    // Separators have no text and hidden items are exempt, so what gets past this line is a
    // visible, named, disabled action.
    if (a->text().isEmpty() || a->isEnabled() || !a->isVisible()) continue;
    EXPECT_EQ(a->text(), "Save");
  }
}

TEST_F(MainFormStartTest, ShiftF4RunsExit) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Started by hand so that the last check can see Exit stop it.
  form->Timer1.start();
  QTest::keyClick(form.get(), Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Timer1.isActive());
}

TEST_F(MainFormStartTest, ContactUsShowsTheProgramAndClosesWithItsButton) {
  ActionWithText(*form, "Contact us")->trigger();
  QDialog* dialog = nullptr;
  for (QDialog* d : form->findChildren<QDialog*>())
    if (d->windowTitle() == "Contact us") dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  bool named = false;
  for (QLabel* l : dialog->findChildren<QLabel*>()) named |= l->text().contains("KELMIR");
  EXPECT_TRUE(named);
  // QPointer turns null when its dialog is destroyed, so it can be asked safely afterwards, unlike
  // the raw pointer.
  QPointer<QDialog> guard(dialog);
  dialog->findChild<QPushButton*>()->click();
  // A deletion put off with deleteLater waits for the event loop, which does not run here; this
  // delivers it at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(MainFormStartTest, SelectionSummaryAndDeselect) {
  GridDB::Instance()->SetXZGrid(1, 6, 1, 6);
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  auto* e = new LineElement(kTruss, 0, 0, 0, 0, 3, 0);
  ElementDB::Instance()->columns.push_back(e);
  form->selection.whole.lineElements = {e};
  form->selection.whole.nodes = {e->GetNodeI(), e->GetNodeJ()};
  form->selection.nodePairs = {{e->GetNodeI(), e->GetNodeJ()}};
  form->RefreshViews();
  // One truss and its two end nodes make up the text; the node pair is selected too but is not
  // counted in it.
  EXPECT_EQ(form->StatusText(0), "1 Truss, 2 Nodes selected");

  ActionWithText(*form, "Deselect")->trigger();
  EXPECT_EQ(form->StatusText(0), "");
  EXPECT_TRUE(form->selection.whole.Empty());
  // The Deselect action empties the whole selection but leaves the node pairs, here still 1;
  // DeselectAll clears those too.
  EXPECT_EQ(form->selection.nodePairs.size(), 1u);
  form->DeselectAll();
  EXPECT_TRUE(form->selection.nodePairs.empty());
}
